/*
 * Holds what one renderer draws: a mesh, and a list of materials with a flag beside each telling
 * whether it is this renderer's own. The shared setters leave newly given materials unowned, the
 * own setters mark theirs owned, and materials() copies what is not yet owned. The two lists must
 * keep the same length.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderList.h"

namespace limber {

MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::remove(this); }

void MeshRenderer::onEnable() { RenderList<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { RenderList<MeshRenderer>::remove(this); }

void MeshRenderer::setShape(MeshShape shape) {
    shape_ = shape;
    mesh_ = ProceduralMesh::build(shape_);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // A material this renderer already owns stays its own, so writing back an edited
    // copy of the list does not make the next own-material access copy it again.
    std::vector<bool> owned(materials.size(), false);
    // Every pair is compared, so position does not matter: an owned material moved from slot 0 to
    // slot 2 stays owned.
    for (size_t i = 0; i < materials.size(); ++i)
        for (size_t k = 0; k < materials_.size(); ++k)
            if (owned_[k] && materials_[k] && materials_[k] == materials[i]) owned[i] = true;
    materials_ = std::move(materials);
    owned_ = std::move(owned);
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        owned_.push_back(true);
    }
    // Goes through materials(), so every unowned slot is copied, not just the first.
    return materials()[0];
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    setSharedMaterial(std::move(material));
    // Slot 0 exists by now, as setSharedMaterial adds it to an empty list.
    owned_[0] = true;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        // An unowned empty slot gets a default material, as there is nothing to copy.
        materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        owned_[i] = true;
    }
    return materials_;
}

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
}

Bounds MeshRenderer::localBounds() const {
    // Bounds set by hand win over the mesh's, and stay when the mesh is changed.
    if (localBounds_) return *localBounds_;
    return mesh_ ? mesh_->bounds() : Bounds{};
}

Bounds MeshRenderer::worldBounds() const { return localBounds().transformed(transform().worldMatrix()); }

LIMBER_COMPONENT(MeshRenderer) {
    // Bound to the setters, so reading a shape also builds its mesh.
    type.property("shape", &MeshRenderer::setShape)
        .property("material", &MeshRenderer::setSharedMaterial)
        .property("materials", &MeshRenderer::setSharedMaterials);
}

} // namespace limber

#pragma once
// Draws a mesh with one material per sub-mesh. Scene files give a procedural
// shape and materials:
//   {"type": "MeshRenderer", "fields": {"shape": {"kind": "Sphere", "size": [0.3, 0.3, 0.3]},
//                                       "material": {"name": "Ball_Outfit", "_Color": [1, 0.4, 0.1, 1]}}}
// The object's layer decides which cameras draw it (their culling masks).
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

#include <memory>
#include <optional>
#include <vector>

namespace limber {

class SkinnedMeshRenderer;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    ~MeshRenderer() override;

    const MeshShape& shape() const { return shape_; }
    // Builds the shape's mesh now and draws it from then on.
    void setShape(MeshShape shape);
    // Meshes are shared and never edited once shared; draw another by setting it.
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // Shared materials: an edit reaches every renderer holding the same material.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // Entries that are already this renderer's own materials stay its own.
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // Own materials: on first access each slot's shared material is replaced by a
    // copy of it (same name), so editing it changes this renderer only. Setting one
    // makes the given material this renderer's own.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The mesh's box unless set; world bounds follow the object's transform.
    Bounds localBounds() const;
    void setLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    virtual Bounds worldBounds() const;

    virtual SkinnedMeshRenderer* asSkinned() { return nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    MeshShape shape_;
    std::shared_ptr<const Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    std::optional<Bounds> localBounds_;
};

} // namespace limber

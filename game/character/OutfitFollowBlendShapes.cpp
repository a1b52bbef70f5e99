/*
 * Makes a skinned piece deform with the body by copying blend shape weights each frame. The name
 * matching is done once at start and stored as two parallel index lists, so the update only copies
 * numbers.
 */
#include "game/character/OutfitFollowBlendShapes.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/OutfitSystem.h"

namespace limber {

void OutfitFollowBlendShapes::onStart() {
    OutfitSystem* system = sceneObject().getComponentInParent<OutfitSystem>();
    mesh_.reset(sceneObject().getComponentInChildren<SkinnedMeshRenderer>());
    // Emptied before the early returns, so a failed setup leaves the update with no pairs to copy.
    shapes_.clear();
    pieceShapes_.clear();
    if (!system) return;
    character_ = system->CharacterBody;
    SkinnedMeshRenderer* mesh = mesh_.get();
    SkinnedMeshRenderer* body = character_.get();
    if (!mesh || !body || !mesh->sharedMesh() || !body->sharedMesh()) return;
    const Mesh& own = *mesh->sharedMesh();
    const Mesh& bodyMesh = *body->sharedMesh();
    const std::string& first = bodyMesh.blendShapeName(0);
    // "Body.Gender" gives "Body"; a name without "." is used whole.
    std::string prefix = first.substr(0, first.find('.'));
    for (int i = 0; i < own.blendShapeCount(); ++i) {
        const std::string& name = own.blendShapeName(i);
        size_t dot = name.find('.');
        if (dot == std::string::npos) {
            if (!name.empty())
                Log::warning("Outfit piece \"" + sceneObject().path() + "\": blend shape \"" + name +
                             "\" has no \".\" in its name, so it follows no body shape");
            continue;
        }
        std::string part = name.substr(dot + 1);
        // Only the part between the first and second dot counts: "Hoodie.Gender.001" is reduced to
        // "Gender" and looked up as "Body.Gender".
        part = part.substr(0, part.find('.'));
        int index = bodyMesh.blendShapeIndex(prefix + "." + part);
        if (index == -1) continue;
        // Pairs by the piece's own index: a shape with no counterpart does not shift the ones after it.
        shapes_.push_back(index);
        pieceShapes_.push_back(i);
    }
}

void OutfitFollowBlendShapes::onUpdate() {
    SkinnedMeshRenderer* mesh = mesh_.get();
    SkinnedMeshRenderer* body = character_.get();
    if (!mesh || !body) return;
    // Both lists grow together in onStart, so one position is valid in each.
    for (size_t i = 0; i < shapes_.size(); ++i) mesh->setBlendShapeWeight(pieceShapes_[i], body->blendShapeWeight(shapes_[i]));
}

LIMBER_COMPONENT(OutfitFollowBlendShapes) {}

} // namespace limber

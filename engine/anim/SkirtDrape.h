#pragma once
// Swings a skirt's panels (BodyDrape) out of the legs' way every frame, once the
// animators and the solvers have posed the legs (AnimationSystem): a raised knee
// lifts the front of the skirt over the thigh, legs spread apart lift its sides,
// and the rest of the cloth hangs as it was made. ProceduralBody adds it, with the
// panels' bones, to a body whose skirts follow legs.
#include "engine/anim/AnimationMembership.h"
#include "engine/core/Component.h"
#include "engine/render/BodyMeshBuilder.h"

#include <array>
#include <memory>
#include <vector>

namespace limber {

class SkinnedMeshRenderer;

class SkirtDrape : public Component {
public:
    SkirtDrape();
    ~SkirtDrape() override;

    // The renderer's bones are the skeleton's, then every drape's panels in order.
    void setUp(std::vector<BodyDrape> drapes, SkinnedMeshRenderer& renderer);
    const std::vector<BodyDrape>& drapes() const { return drapes_; }
    // True for a bone this drape made: a panel, which no skeleton has a namesake of.
    bool ownsBone(const SceneObject* bone) const;

    // Turns every panel for the legs as they are now.
    void step();

    void onCreate() override;
    void onDestroy() override;

private:
    std::vector<BodyDrape> drapes_;
    Ref<SkinnedMeshRenderer> renderer_;
    AnimationMembership<SkirtDrape> animation_;
};

} // namespace limber

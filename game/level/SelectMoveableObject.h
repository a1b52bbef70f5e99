#pragma once
// Lets the player push props: a press anywhere grabs the touch-selectable
// object nearest to the finger on screen, and the finger's movement moves it in
// the plane facing the camera at its own depth, at moveSpeed times the finger's
// speed. Only the first finger counts. Candidates and the camera are gathered
// 0.2 s after the component is switched on; input waits until then.
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"

#include <glm/glm.hpp>
#include <vector>

namespace limber {

class Camera;
class LevelManager;
class Selectable;

class SelectMoveableObject : public Component {
public:
    // The newest copy made, the level's prop mover: claimed when it is made, before any
    // creation moment, so that the scene's other components find it whatever their order.
    static inline StaticInstance<SelectMoveableObject> instance;
    SelectMoveableObject() { instance.claimNewest(*this); }

    std::vector<Ref<Selectable>> selectableObjects;
    Ref<Camera> mainCam;
    Ref<Selectable> selectedObject;
    glm::vec2 lastScreenPos{0.f};
    float moveSpeed = 0.5f;
    Ref<LevelManager> levelManager;

    void GetRefrances();

    void onEnable() override;
    void onUpdate() override;

private:
    Selectable* nearest(const glm::vec2& screen) const;
    void moveBy(const glm::vec2& delta);
};

} // namespace limber

#pragma once
// The pose puzzle of a level: selects and releases the handles the player
// drags, snaps them onto their destinations, counts points, fills the progress
// bar, drives the blur and chair effects and starts the completion sequence.
// The dragging itself is the input module's drag behaviour on each handle.
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "game/level/TargetHandler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace limber {

class BlurEffect;
class Image;
class Camera;
class LevelManager;
class Selectable;
class SpriteMarker;
struct Finger;
struct Template;

class TargetsManager : public Component {
public:
    // The newest copy made, the pose puzzle of the level being played: claimed when it is made, before any
    // creation moment, so that the scene's other components find it whatever their order.
    static inline StaticInstance<TargetsManager> instance;
    TargetsManager() { instance.claimNewest(*this); }

    std::vector<TargetHandler> targets;
    float moveDuration = 0.5f;
    float scaleDuration = 0.3f;
    float objectOrignalScale = 0.12f;
    float objectTargetScale = 0.15f;
    bool IsSpineMove = false;
    std::vector<Ref<SceneObject>> moveablePoints;
    std::shared_ptr<const Template> hitParticlePrefab;
    Ref<LevelManager> levelManager;
    bool isLevelCompleted = false;
    float completeDistance = 0.2f;
    float greenDistance = 0.3f;
    bool IsBlurLvl = false;
    Ref<BlurEffect> PostProcessingEffect;
    Ref<Camera> depthCam;
    uint32_t depthLayer = 0;
    TargetHandler* currentTarget = nullptr; // an element of targets, which never changes size in play
    bool IsChairLevel = false;
    Ref<SceneObject> chair;
    Ref<SceneObject> objecttoParent;
    Ref<Camera> mainCamera;
    float cameraMoveBackDistance = 2.f;
    float cameraMoveDuration = 0.8f;
    glm::vec3 initialTouchPosition{0.f};
    bool wasDragged = false;
    bool selectionLocked = false;
    bool affectDestinationChild = false;

    // Bound in the scene: selecting a handle calls this with its SelectNmb.
    void OnSelect(int selectedIndex);
    void OnDeselect();
    void HandleFingerDown(const Finger& finger);
    void HandleFingerUp(const Finger& finger);

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    static constexpr float dragThreshold = 0.05f;

    void updateTarget(size_t index);
    void completeLevel();
    void reachDestination(SceneObject& destination);
    Routine unlockSelection();
    // Hit bursts are made ahead and reused: reaching a destination switches one on
    // where it was reached, and it goes off again after burstSeconds.
    void prepareBursts();
    void showBurst(const glm::vec3& where);
    void expireBursts();
    void findMarker(size_t index, SceneObject& handle);
    void setBlur(float amount);

    // The pieces each handle needs every frame, looked up when enabled.
    struct HandleParts {
        Ref<SpriteMarker> marker;
        Ref<Selectable> selectable;
    };
    std::vector<HandleParts> parts_;
    struct Burst {
        Ref<SceneObject> object;
        double until = 0; // game time it goes off
    };
    static constexpr double burstSeconds = 2.0;
    static constexpr size_t burstsAhead = 2; // a burst outlives the stroke that made it
    std::vector<Burst> bursts_;
    float barTarget_ = -1.f;            // the fill the progress bar is gliding to
    int fingerDownListener_ = 0;
    int fingerUpListener_ = 0;
};

} // namespace limber

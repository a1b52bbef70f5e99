/*
 * Runs the drag puzzle as a loop over targets. A selection makes one handle current, finger events
 * decide whether it was dragged, and letting go of a dragged handle sends it home. Meanwhile each
 * update compares the active handles with their open destinations, snaps and scores those in
 * range, and turns the distances into progress for the bar and the blur. onEnable has to run
 * first, because it sizes parts_ and the visited flags that the update indexes without checks. On
 * squat levels the scoring is skipped and a release does not send the handle back.
 */
#include "game/level/TargetsManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Selectable.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMarker.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/TemplateCodec.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PoseMath.h"
#include "game/services/GameEvents.h"

namespace limber {

LIMBER_COMPONENT(TargetsManager) {
    type.field("targets", &TargetsManager::targets)
        .field("moveDuration", &TargetsManager::moveDuration)
        .field("scaleDuration", &TargetsManager::scaleDuration)
        .field("objectOrignalScale", &TargetsManager::objectOrignalScale)
        .field("objectTargetScale", &TargetsManager::objectTargetScale)
        .field("IsSpineMove", &TargetsManager::IsSpineMove)
        .field("moveablePoints", &TargetsManager::moveablePoints)
        .field("hitParticlePrefab", &TargetsManager::hitParticlePrefab)
        .field("levelManager", &TargetsManager::levelManager)
        .field("completeDistance", &TargetsManager::completeDistance)
        .field("greenDistance", &TargetsManager::greenDistance)
        .field("IsBlurLvl", &TargetsManager::IsBlurLvl)
        .field("PostProcessingEffect", &TargetsManager::PostProcessingEffect)
        .field("depthCam", &TargetsManager::depthCam)
        .field("depthLayer", &TargetsManager::depthLayer)
        .field("IsChairLevel", &TargetsManager::IsChairLevel)
        .field("chair", &TargetsManager::chair)
        .field("objecttoParent", &TargetsManager::objecttoParent)
        .field("mainCamera", &TargetsManager::mainCamera)
        .field("cameraMoveBackDistance", &TargetsManager::cameraMoveBackDistance)
        .field("cameraMoveDuration", &TargetsManager::cameraMoveDuration)
        .field("affectDestinationChild", &TargetsManager::affectDestinationChild)
        .operation("OnSelect", &TargetsManager::OnSelect)
        .operation("OnDeselect", &TargetsManager::OnDeselect);
}

namespace {

bool squatLevel(const Ref<LevelManager>& level) { return level && level->isSquatLevel; }

} // namespace

// ---- enabling -----------------------------------------------------------------

void TargetsManager::onEnable() {
    isLevelCompleted = false;
    currentTarget = nullptr;
    // Forgets the last progress told, so that after a re-enable the bar hears the current value
    // even if it has not changed.
    barTarget_ = -1.f;
    selectionLocked = false; // its unlocking routine stopped with the last switch-off
    // parts_ runs parallel to targets: the same index means the same handle, and an entry stays
    // empty where the handle or its component is missing.
    parts_.assign(targets.size(), HandleParts{});
    for (size_t i = 0; i < targets.size(); ++i) {
        if (SceneObject* handle = targets[i].targetTransform.get()) {
            findMarker(i, *handle);
            parts_[i].selectable.reset(handle->getComponent<Selectable>());
        }
    }
    // Squat levels leave handles, points and visited flags untouched here. That fits onUpdate,
    // which returns before it would read the flags on such a level.
    if (!squatLevel(levelManager)) {
        for (TargetHandler& target : targets) {
            if (target.targetTransform) target.targetTransform->setActive(true);
            target.reset();
        }
        int shown = levelManager ? levelManager->TotalMoveablePoints : 0;
        // Bounded by both the level's total and the list: a total of 3 with five points switches
        // on the first three, a total of 5 with three points switches on all three.
        for (int i = 0; i < shown && static_cast<size_t>(i) < moveablePoints.size(); ++i)
            if (moveablePoints[static_cast<size_t>(i)]) moveablePoints[static_cast<size_t>(i)]->setActive(true);
        if (levelManager) levelManager->CurrentPoints = 0;
        if (IsChairLevel && chair && objecttoParent) chair->transform().setParent(&objecttoParent->transform(), true);
    }
    InputSystem& input = InputSystem::of(runtime());
    // The returned ids are kept because onDisable needs them to unsubscribe; both callbacks
    // capture this component, so they must not outlast its enabled time.
    fingerDownListener_ = input.onFingerDown([this](const Finger& f) { HandleFingerDown(f); });
    fingerUpListener_ = input.onFingerUp([this](const Finger& f) { HandleFingerUp(f); });
}

void TargetsManager::onDisable() {
    if (auto* input = runtime().service<InputSystem>()) {
        input->unsubscribe(fingerDownListener_);
        input->unsubscribe(fingerUpListener_);
    }
    fingerDownListener_ = fingerUpListener_ = 0;
}

void TargetsManager::onStart() {
    prepareBursts();
    if (IsBlurLvl && depthCam) {
        // depthLayer is used as a whole mask, not as a layer number: to draw layer 3 alone it has
        // to be 8, which is 1 shifted left by 3.
        depthCam->cullingMask = depthLayer;
        depthCam->sceneObject().setActive(true);
    }
}

// ---- selection ---------------------------------------------------------------------

void TargetsManager::OnSelect(int selectedIndex) {
    // Lets one selection through per frame. The lock is taken before the lookup, so a number that
    // matches no target also blocks further calls until unlockSelection() runs on the next frame.
    if (selectionLocked) return;
    selectionLocked = true;
    startRoutine(unlockSelection(), "unlockSelection");
    TargetHandler* found = nullptr;
    // There is no break, so the last of several targets sharing a SelectNmb wins. With no match
    // the earlier selection stays as it was.
    for (TargetHandler& target : targets)
        if (target.SelectNmb == selectedIndex) found = &target;
    if (!found) return;
    for (TargetHandler& target : targets) target.isSelected = false;
    currentTarget = found;
    found->isSelected = true;
    wasDragged = false;
    if (SceneObject* handle = found->targetTransform.get()) {
        // The press that selects a handle may reach HandleFingerDown while nothing is current yet,
        // and is then ignored there, so the starting position is recorded here as well.
        initialTouchPosition = handle->transform().position();
        Tweens::scaleTo(handle->transform(), objectTargetScale, scaleDuration);
    }
}

Routine TargetsManager::unlockSelection() {
    co_await NextFrame();
    selectionLocked = false;
}

void TargetsManager::HandleFingerDown(const Finger&) {
    if (!currentTarget || !currentTarget->isSelected || !currentTarget->targetTransform) return;
    initialTouchPosition = currentTarget->targetTransform->transform().position();
    wasDragged = false;
}

void TargetsManager::HandleFingerUp(const Finger&) {
    if (!currentTarget || !currentTarget->isSelected) return;
    SceneObject* handle = currentTarget->targetTransform.get();
    // Measures the handle, not the finger, from where it stood at the press. With the threshold of
    // 0.05, a shift of 0.04 counts as a tap and keeps the handle selected, while 0.06 counts as a
    // drag and releases it.
    if (handle && glm::distance(handle->transform().position(), initialTouchPosition) > dragThreshold) {
        wasDragged = true;
        OnDeselect();
    } else if (wasDragged) {
        OnDeselect();
    }
}

// Works in two passes. The first shrinks the selected handle and clears its Selectable but leaves
// isSelected set; the second, reached only after a drag or with no current target, sends the
// handle home and ends the selection.
void TargetsManager::OnDeselect() {
    for (size_t i = 0; i < targets.size(); ++i) {
        TargetHandler& target = targets[i];
        SceneObject* handle = target.targetTransform.get();
        if (!target.isSelected || !handle) continue;
        // Stops the growth begun by OnSelect first, so that two scale tweens do not pull the
        // handle towards different sizes.
        Tweens::killTweensOf(handle->transform());
        if (parts_[i].selectable) parts_[i].selectable->deselect();
        if (target.mybone) Tweens::scaleTo(handle->transform(), objectOrignalScale, scaleDuration).setEase(Ease::OutQuad);
    }
    // A tap ends here with currentTarget and isSelected intact, so the next press can still drag
    // the same handle. Squat levels stop here even after a drag, leaving the handle where it was
    // dropped.
    if ((currentTarget && !wasDragged) || squatLevel(levelManager)) return;
    for (size_t i = 0; i < targets.size(); ++i) {
        TargetHandler& target = targets[i];
        SceneObject* handle = target.targetTransform.get();
        if (!target.isSelected || !handle) continue;
        // This also ends the shrinking tween started by the first pass, which is why the scale
        // tween is started again next to the move.
        Tweens::killTweensOf(handle->transform());
        if (parts_[i].selectable) parts_[i].selectable->deselect();
        if (SceneObject* bone = target.mybone.get()) {
            Tweens::moveTo(handle->transform(), bone->transform().position(), moveDuration).setEase(Ease::OutQuad);
            Tweens::scaleTo(handle->transform(), objectOrignalScale, scaleDuration).setEase(Ease::OutQuad);
        }
        target.isSelected = false;
    }
    // The spine handle is known by position alone, as the fifth element of targets, so reordering
    // the list in the scene changes which handle is cleared here.
    if (IsSpineMove && targets.size() >= 5) {
        Selectable* spine = parts_[4].selectable.get();
        if (spine && spine->isSelfSelected()) spine->setSelfSelected(false);
    }
    currentTarget = nullptr;
    wasDragged = false;
}

// ---- each frame ------------------------------------------------------------------------

void TargetsManager::onUpdate() {
    // Comes before the squat-level return so that bursts still on are switched off on every kind
    // of level.
    expireBursts();
    if (squatLevel(levelManager)) return;
    // Read before the handles are updated below, so a count that changes while they are updated
    // enters progress and the completion test on the next update.
    const int points = levelManager ? levelManager->CurrentPoints : 0;
    const int total = levelManager ? levelManager->TotalMoveablePoints : 0;
    float proximities = 0.f;
    for (const TargetHandler& target : targets) proximities += target.proximity();
    const float progress = poseProgress(proximities, points, total);

    // Told only when the progress moved: the bar's last glide still heads there.
    if (progress != barTarget_) {
        GameEvents::of(runtime()).levelProgress.emit(progress);
        barTarget_ = progress;
    }
    // isLevelCompleted makes this happen once per enabling; onEnable clears it.
    if (!isLevelCompleted && points >= total) completeLevel();
    for (size_t i = 0; i < targets.size(); ++i) updateTarget(i);
    // Blur falls in a straight line as progress rises: 0.5 at progress 0, 0.25 at one half and 0
    // at 1.
    if (IsBlurLvl) setBlur(0.5f * (1.f - progress));
}

void TargetsManager::completeLevel() {
    isLevelCompleted = true;
    setBlur(0.f);
    if (IsChairLevel && chair) {
        // The chair was hung under objecttoParent in onEnable; it is detached before the camera
        // starts to draw back.
        chair->transform().setParent(nullptr, true);
        if (Camera* camera = mainCamera.get()) {
            Transform& t = camera->transform();
            Tweens::moveTo(t, t.position() - t.forward() * cameraMoveBackDistance, cameraMoveDuration).setEase(Ease::OutCubic);
        }
    }
    if (levelManager) levelManager->AllRingsReached();
}

void TargetsManager::updateTarget(size_t index) {
    TargetHandler& target = targets[index];
    SceneObject* handle = target.targetTransform.get();
    // A hidden handle (after a fall, during a roof jump, or done) reaches nothing: one
    // gliding back to a falling limb would otherwise score on a failed level.
    if (!handle || !handle->activeInHierarchy()) return;
    SpriteMarker* marker = parts_[index].marker.get();
    // Stays true only if every destination was already visited or empty when this pass began.
    // Reaching the last one therefore leaves the handle on until the next update, and a handle
    // with no destinations is switched off on its first.
    bool allDone = true;
    for (size_t j = 0; j < target.Destinations.size(); ++j) {
        SceneObject* destination = target.Destinations[j].get();
        // visited is indexed without a bounds check, so Destinations must keep the size it had at
        // the last reset().
        if (!destination || target.visited[j]) continue;
        allDone = false;
        const float d = glm::distance(handle->transform().position(), destination->transform().position());
        // Open destinations may be reached in any order, not just the first one. The snap moves
        // the handle at once, so later entries in this same pass are measured from the new place,
        // while d still holds the distance before the snap.
        if (d <= completeDistance) {
            target.visited[j] = true;
            handle->transform().setPosition(destination->transform().position());
            reachDestination(*destination);
        }
        if (!marker) continue;
        // Each open destination overwrites the colour and scale set by the one before, so with
        // several left the marker shows the distance to the last in the list.
        const float t = markerBlend(d, greenDistance);
        const float s = markerScale(t);
        marker->color = markerColour(t);
        marker->transform().setLocalScale(glm::vec3(s));
        if (affectDestinationChild && destination->transform().childCount() > 0)
            destination->transform().child(0)->setLocalScale(glm::vec3(s));
    }
    if (allDone) handle->setActive(false);
}

void TargetsManager::reachDestination(SceneObject& destination) {
    const glm::vec3 where = destination.transform().position();
    showBurst(where);
    destination.setActive(false);
    if (levelManager) levelManager->RingReached();
}

void TargetsManager::prepareBursts() {
    if (!hitParticlePrefab || !hitParticlePrefab->valid) return;
    size_t destinations = 0;
    for (const TargetHandler& target : targets) destinations += target.Destinations.size();
    // Room is reserved for one burst per destination but at most two are made now: five
    // destinations give two bursts and space for five, one destination gives one.
    bursts_.reserve(destinations);
    while (bursts_.size() < std::min(burstsAhead, destinations)) {
        SceneObject* burst = runtime().instantiate(*hitParticlePrefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        // A failed copy must leave the loop, since the list would not grow and the condition would
        // stay true.
        if (!burst) break;
        bursts_.push_back({burst, 0.0});
    }
    // All on at once first, so that the lists they join on the way have room for all of them.
    for (Burst& b : bursts_)
        if (b.object) b.object->setActive(false);
}

void TargetsManager::showBurst(const glm::vec3& where) {
    if (!hitParticlePrefab || !hitParticlePrefab->valid) return;
    SceneObject* burst = nullptr;
    // A burst that is switched off is free for reuse. Its end is set on game time, so one shown at
    // 10 s is due to go off at 12 s.
    for (Burst& b : bursts_)
        if (b.object && !b.object->activeSelf()) {
            burst = b.object.get();
            b.until = runtime().time().time + burstSeconds;
            break;
        }
    if (burst) {
        burst->transform().setPosition(where);
        burst->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        burst->setActive(true); // its effect plays again from the start
    } else {
        // More at once than were made ahead (a quick hand): one more for the pool.
        burst = runtime().instantiate(*hitParticlePrefab, where, glm::quat(1.f, 0.f, 0.f, 0.f));
        if (!burst) return;
        bursts_.push_back({burst, runtime().time().time + burstSeconds});
    }
    SoundManager* sound = instanceOf<SoundManager>();
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{*this});
    if (sound && clips && clips->Baloon) sound->PlayEffect(clips->Baloon);
}

void TargetsManager::expireBursts() {
    // The small allowance keeps rounding in the summed frame times from holding a burst on for an
    // extra frame. Expired bursts stay in the list, where showBurst() finds them again.
    const double now = runtime().time().time;
    for (Burst& b : bursts_)
        if (SceneObject* burst = b.object.get(); burst && burst->activeSelf() && now + Time::epsilon >= b.until)
            burst->setActive(false);
}

void TargetsManager::onLateUpdate() {
    Camera* camera = Camera::main(runtime());
    if (!camera) return;
    // Handles take the camera's rotation so that their markers, being children, turn with them to
    // face the view. It is done in the late update, and for hidden handles too.
    const glm::quat facing = camera->transform().rotation();
    for (TargetHandler& target : targets)
        if (SceneObject* handle = target.targetTransform.get()) handle->transform().setRotation(facing);
}

// ---- marker and blur ---------------------------------------------------------

// The marker is the sprite on the handle's first child.
void TargetsManager::findMarker(size_t index, SceneObject& handle) {
    // A handle with no child, or a first child with no sprite, leaves the marker empty;
    // updateTarget() then still snaps and scores but skips colour and scale.
    Transform* first = handle.transform().child(0);
    parts_[index].marker.reset(first ? first->sceneObject().getComponent<SpriteMarker>() : nullptr);
}

void TargetsManager::setBlur(float amount) {
    if (PostProcessingEffect) PostProcessingEffect->blurAmount = amount;
}

} // namespace limber

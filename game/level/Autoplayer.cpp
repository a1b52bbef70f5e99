#include "game/level/Autoplayer.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "game/level/LevelManager.h"
#include "game/level/SelectMoveableObject.h"
#include "game/level/TargetsManager.h"

#include <algorithm>

namespace limber {

namespace {

constexpr int finger = 0;

// The buttons a player presses, most urgent first.
constexpr const char* buttons[] = {"FullScreenAd/CloseButton", "PrivacyPanel/AcceptButton", "LevelComplete/NextButton",
                                   "FailPanel/RetryButton", "MainMenu/PlayButton"};
// A level's own controls, pressed when there is nothing left to drag (aim first, then kick).
constexpr const char* kickButton = "Controls/KickButton";
constexpr const char* squatButton = "Controls/SquatButton";

bool onScreen(const glm::vec3& p, const Screen& screen) {
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screen.width()) &&
           p.y <= static_cast<float>(screen.height());
}

} // namespace

Autoplayer::Autoplayer(Runtime& runtime, Pace pace) : runtime_(runtime), pace_(pace) {}

Autoplayer::~Autoplayer() { uninstall(); }

void Autoplayer::install() {
    if (installed_) return;
    installed_ = true;
    InputSystem::of(runtime_).addSource(this);
    Log::info("Autoplay: on");
}

void Autoplayer::uninstall() {
    if (!installed_) return;
    installed_ = false;
    // The input module goes with its runtime; only a live one needs telling.
    if (auto* input = runtime_.service<InputSystem>()) input->removeSource(this);
}

void Autoplayer::noteOnce(LogLevel level, const std::string& message) {
    if (message == lastNote_) return;
    lastNote_ = message;
    Log::write(level, "Autoplay: " + message);
}

void Autoplayer::pump(InputSystem& input, double now) {
    if (phase_ != Phase::Looking) return continueStroke(input, now);
    if (runtime_.sceneLoadPending() || now + Time::epsilon < restUntil_) return;
    for (const char* button : buttons)
        if (pressWhenReady(input, now, button)) return;
    if (startStroke(now)) return;
    if (pressWhenReady(input, now, kickButton)) return;
    // One squat at a time: the character has to come back up before the next press.
    if (!squatting()) pressWhenReady(input, now, squatButton);
}

bool Autoplayer::squatting() const {
    TargetsManager* targets = runtime_.findObjectOfType<TargetsManager>();
    LevelManager* level = targets ? targets->levelManager.get() : nullptr;
    Animator* animator = level ? level->characterAnimator.get() : nullptr;
    return animator && animator->isPlaying("Squat") && animator->normalizedTime() < 1.f;
}

bool Autoplayer::pressWhenReady(InputSystem& input, double now, const char* button) {
    Button* target = ScriptedPointer::findButton(runtime_, button);
    auto centre = ScriptedPointer::buttonCentre(runtime_, button);
    if (!target || !centre) return false;
    // Something drawn over the button (an ad break) would take the press, or the
    // button does not work yet (an ad's close countdown): wait.
    if (UiSystem::of(runtime_).buttonAt(*centre) != target || !target->canClick()) return true;
    if (noticed_ != button) {
        noticed_ = button;
        actAt_ = now + pace_.reaction;
        return true;
    }
    if (now + Time::epsilon < actAt_) return true;
    Log::info(std::string("Autoplay: pressing ") + button);
    input.pointerDown(finger, *centre);
    input.pointerUp(finger, *centre);
    ++presses_;
    noticed_.clear();
    restUntil_ = now + pace_.reaction;
    return true;
}

bool Autoplayer::startStroke(double now) {
    TargetsManager* targets = runtime_.findObjectOfType<TargetsManager>();
    Camera* camera = Camera::main(runtime_);
    if (!targets || !camera || targets->isLevelCompleted || runtime_.time().timeScale == 0) {
        noticed_.clear();
        return false;
    }
    // While the character plays its opening (the solver is off), its limbs would not follow: wait, as a player would.
    if (LevelManager* level = targets->levelManager.get(); level && level->Player)
        if (auto* solver = level->Player->getComponent<FullBodyIK>(); solver && !solver->enabled()) return true;
    const Screen& screen = Screen::of(runtime_);
    for (TargetHandler& target : targets->targets) {
        SceneObject* handle = target.targetTransform.get();
        if (!handle || !handle->activeInHierarchy()) continue;
        int j = target.nextDestination();
        if (j < 0) continue;
        SceneObject* destination = target.Destinations[static_cast<size_t>(j)].get();
        const std::string what = handle->path() + " -> " + destination->name();
        if (noticed_ != what) {
            noticed_ = what;
            actAt_ = now + pace_.reaction;
            return true;
        }
        if (now + Time::epsilon < actAt_) return true;
        const glm::vec3 from = camera->worldToScreenPoint(handle->transform().position());
        const glm::vec3 to = camera->worldToScreenPoint(destination->transform().position());
        if (!onScreen(from, screen) || !onScreen(to, screen)) {
            noteOnce(LogLevel::Warning, what + " is off the screen");
            continue;
        }
        if (UiSystem::of(runtime_).isPointerOverUi({from.x, from.y})) {
            // Usually a passing panel; a handle that stays covered is a layout fault of the level.
            noteOnce(LogLevel::Info, "waiting: " + handle->path() + " is under the user interface");
            return true;
        }
        Log::info("Autoplay: dragging " + what);
        from_ = {from.x, from.y};
        to_ = {to.x, to.y};
        // Scaled for props that move slower than the finger.
        moveScale_ = 1.f;
        if (auto* mover = runtime_.findObjectOfType<SelectMoveableObject>(); mover && mover->moveSpeed > 0 && !target.mybone)
            moveScale_ = 1.f / mover->moveSpeed;
        strokeDestination_.reset(destination);
        strokeStart_ = now;
        fingerDown_ = false;
        phase_ = Phase::Dragging;
        noticed_.clear();
        return true;
    }
    return false;
}

void Autoplayer::continueStroke(InputSystem& input, double now) {
    if (!fingerDown_) {
        input.pointerDown(finger, from_);
        fingerDown_ = true;
        strokeStart_ = now;
        return;
    }
    // A destination that moves (on a sweeping prop) is followed with the eyes.
    if (SceneObject* destination = strokeDestination_.get(); destination && destination->activeInHierarchy())
        if (Camera* camera = Camera::main(runtime_)) {
            const glm::vec3 to = camera->worldToScreenPoint(destination->transform().position());
            to_ = {to.x, to.y};
        }
    const glm::vec2 aim = from_ + (to_ - from_) * moveScale_;
    if (phase_ == Phase::Dragging) {
        const double t = pace_.dragSeconds > 0 ? (now - strokeStart_) / pace_.dragSeconds : 1.0;
        if (t < 1.0) {
            input.pointerMove(finger, from_ + (aim - from_) * static_cast<float>(std::max(0.0, t)));
            return;
        }
        // One frame on the destination, as a hand pauses before it lets go.
        input.pointerMove(finger, aim);
        phase_ = Phase::Holding;
        return;
    }
    input.pointerUp(finger, aim);
    strokeDestination_.reset();
    fingerDown_ = false;
    phase_ = Phase::Looking;
    ++strokes_;
    // The released handle glides back to its limb before the next grab.
    restUntil_ = now + pace_.settle;
}

} // namespace limber

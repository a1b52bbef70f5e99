#include "game/automation/Autoplayer.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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

// The buttons a player presses, most urgent first; the level's own controls last,
// pressed when there is nothing left to drag (aim first, then kick).
constexpr const char* buttons[] = {"FullScreenAd/CloseButton", "PrivacyPanel/AcceptButton", "LevelComplete/NextButton",
                                   "FailPanel/RetryButton", "MainMenu/PlayButton", "Controls/KickButton",
                                   "Controls/SquatButton"};
constexpr size_t urgentButtons = 5;
constexpr size_t kickButton = 5;
constexpr size_t squatButton = 6;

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

bool Autoplayer::firstNote(const void* subject, int kind) {
    if (subject == noteSubject_ && kind == noteKind_) return false;
    noteSubject_ = subject;
    noteKind_ = kind;
    return true;
}

bool Autoplayer::noticed(const void* a, const void* b, double now) {
    if (noticedA_ != a || noticedB_ != b) {
        noticedA_ = a;
        noticedB_ = b;
        actAt_ = now + pace_.reaction;
        return false;
    }
    return true;
}

void Autoplayer::resolve() {
    const Scene* scene = runtime_.activeScene();
    const int handle = scene ? scene->handle : 0;
    if (handle == resolvedScene_ && runtime_.objectsCreated() == resolvedObjects_) return;
    if (handle != resolvedScene_) {
        // Another scene: whatever was noticed in the last one is gone.
        noticedA_ = noticedB_ = nullptr;
        noteSubject_ = nullptr;
        noteKind_ = -1;
    }
    resolvedScene_ = handle;
    resolvedObjects_ = runtime_.objectsCreated();
    for (auto& list : candidates_) list.clear();
    // Switched-off buttons too: panels are switched on long after they are made.
    runtime_.findObjectsOfType(foundButtons_, true);
    for (Button* b : foundButtons_)
        for (size_t i = 0; i < buttonCount; ++i)
            if (ScriptedPointer::pathEndsWith(b->sceneObject(), buttons[i])) candidates_[i].emplace_back(b);
    targets_ = instanceOf<TargetsManager>();
    mover_ = instanceOf<SelectMoveableObject>();
}

bool Autoplayer::squatting() const {
    TargetsManager* targets = targets_.get();
    LevelManager* level = targets ? targets->levelManager.get() : nullptr;
    Animator* animator = level ? level->characterAnimator.get() : nullptr;
    return animator && animator->isPlaying("Squat") && animator->normalizedTime() < 1.f;
}

void Autoplayer::pump(InputSystem& input, double now) {
    if (phase_ != Phase::Looking) return continueStroke(input, now);
    if (creator_.pump(input, now, pace_.reaction)) return;
    if (runtime_.sceneLoadPending() || now + Time::epsilon < restUntil_) return;
    resolve();
    for (size_t i = 0; i < urgentButtons; ++i)
        if (pressWhenReady(input, now, i)) return;
    // Now and then, before playing a level: shopping or picking an avatar.
    if (const std::string& errand = shopper_.next(now); !errand.empty()) {
        if (pressErrand(input, now, errand)) shopper_.pressed(now);
        return;
    }
    if (startStroke(now)) return;
    if (pressWhenReady(input, now, kickButton)) return;
    // One squat at a time: the character comes back up before the next press.
    if (!squatting()) pressWhenReady(input, now, squatButton);
}

void Autoplayer::press(InputSystem& input, double now, std::string_view path, glm::vec2 at, bool play) {
    // Play, as a stroke is, writes no line.
    if (!play) Log::info("Autoplay: pressing " + std::string(path));
    input.pointerDown(finger, at);
    input.pointerUp(finger, at);
    ++presses_;
    noticedA_ = noticedB_ = nullptr;
    restUntil_ = now + pace_.reaction;
}

bool Autoplayer::pressErrand(InputSystem& input, double now, const std::string& path) {
    // Errands are rare and short: their buttons are looked up while they run.
    Button* target = ScriptedPointer::findButton(runtime_, path);
    if (!target) return false;
    auto* rect = target->sceneObject().getComponent<RectTransform>();
    UiSystem& ui = UiSystem::of(runtime_);
    if (!rect) return false;
    ui.layoutIfStale();
    const glm::vec2 centre = rect->laidOutScreenRect().center();
    if (ui.buttonAt(centre) != target || !target->canClick()) return false;
    if (!noticed(target, nullptr, now) || now + Time::epsilon < actAt_) return false;
    press(input, now, path, centre);
    return true;
}

bool Autoplayer::pressWhenReady(InputSystem& input, double now, size_t which) {
    UiSystem& ui = UiSystem::of(runtime_);
    bool waiting = false;
    for (const Ref<Button>& candidate : candidates_[which]) {
        Button* target = candidate.get();
        if (!target || !target->isActiveAndEnabled()) continue;
        auto* rect = target->sceneObject().getComponent<RectTransform>();
        if (!rect) continue;
        ui.layoutIfStale();
        const glm::vec2 centre = rect->laidOutScreenRect().center();
        // Something drawn over the button (an ad break) would take the press, or the
        // button does not work yet (an ad's close countdown): wait.
        if (ui.buttonAt(centre) != target || !target->canClick()) {
            waiting = true;
            continue;
        }
        if (!noticed(target, nullptr, now) || now + Time::epsilon < actAt_) return true;
        std::string_view pressed = buttons[which];
        glm::vec2 at = centre;
        // Now and then home and into the character creator, as a player looks in there between levels.
        const char* instead = pressed == "MainMenu/PlayButton" && creator_.chooseCreator()            ? "MainMenu/CreateButton"
                              : pressed == "LevelComplete/NextButton" && creator_.goHomeAfterLevel() ? "LevelComplete/HomeButton"
                                                                                                     : nullptr;
        if (instead)
            if (auto other = ScriptedPointer::buttonCentre(runtime_, instead)) {
                pressed = instead;
                at = *other;
            }
        press(input, now, pressed, at, which >= urgentButtons);
        return true;
    }
    return waiting;
}

bool Autoplayer::startStroke(double now) {
    TargetsManager* targets = targets_.get();
    Camera* camera = Camera::main(runtime_);
    if (!targets || !targets->sceneObject().activeInHierarchy() || !camera || targets->isLevelCompleted ||
        runtime_.time().timeScale == 0) {
        noticedA_ = noticedB_ = nullptr;
        return false;
    }
    // While the character plays its opening (the solver is off) its limbs would not follow: wait, as a player would.
    if (LevelManager* level = targets->levelManager.get(); level && level->Player)
        if (auto* solver = level->Player->getComponent<FullBodyIK>(); solver && !solver->enabled()) return true;
    const Screen& screen = Screen::of(runtime_);
    for (TargetHandler& target : targets->targets) {
        SceneObject* handle = target.targetTransform.get();
        if (!handle || !handle->activeInHierarchy()) continue;
        int j = target.nextDestination();
        if (j < 0) continue;
        SceneObject* destination = target.Destinations[static_cast<size_t>(j)].get();
        if (!destination) continue;
        if (!noticed(handle, destination, now) || now + Time::epsilon < actAt_) return true;
        const glm::vec3 from = camera->worldToScreenPoint(handle->transform().position());
        const glm::vec3 to = camera->worldToScreenPoint(destination->transform().position());
        if (!onScreen(from, screen) || !onScreen(to, screen)) {
            if (firstNote(destination, 0))
                Log::warning("Autoplay: " + handle->path() + " -> " + destination->name() + " is off the screen");
            continue;
        }
        if (UiSystem::of(runtime_).isPointerOverUi({from.x, from.y})) {
            // Usually a passing panel; a handle that stays covered is a layout fault of the level.
            if (firstNote(handle, 1)) Log::info("Autoplay: waiting: " + handle->path() + " is under the user interface");
            return true;
        }
        // No line per stroke: a stroke is play, and a frame of play writes nothing.
        from_ = {from.x, from.y};
        to_ = {to.x, to.y};
        // A prop that moves slower than the finger takes a longer stroke.
        SelectMoveableObject* mover = mover_.get();
        moveScale_ = !target.mybone && mover && mover->moveSpeed > 0 ? 1.f / mover->moveSpeed : 1.f;
        strokeDestination_.reset(destination);
        strokeStart_ = now;
        fingerDown_ = false;
        phase_ = Phase::Dragging;
        noticedA_ = noticedB_ = nullptr;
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

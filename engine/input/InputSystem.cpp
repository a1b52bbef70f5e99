/*
 * Turns queued pointer events into finger state, UI calls, object selection and listener calls.
 * beforeUpdate() runs the frame: it drops ended fingers, lets the sources push events, then passes
 * each event through deliver() to fingerDown(), a move, or fingerUp(). In each of these the UI
 * hears of the event before the game's listeners do, and while the runtime is paused the listeners
 * are skipped but finger state and UI carry on. Ended fingers stay listed until the next
 * beforeUpdate(), so code running later in the frame can still see them.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/RuntimeModule.h"
#include "engine/core/Log.h"
#include "engine/input/PointerSource.h"
#include "engine/input/Selectable.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <limits>

namespace limber {

namespace {
// Distance along the ray to the sphere, if it meets it in front of the origin.
bool rayHitsSphere(const Ray& ray, const glm::vec3& centre, float radius) {
    // Expects a direction of unit length. `along` is the distance to the point on the ray's line
    // nearest the centre, and closestSq is the squared gap there.
    glm::vec3 oc = centre - ray.origin;
    float along = glm::dot(oc, ray.direction);
    float closestSq = glm::dot(oc, oc) - along * along;
    if (closestSq > radius * radius) return false;
    float half = std::sqrt(radius * radius - closestSq);
    // Tests the far intersection, so an origin inside the sphere counts as a hit. With radius 1
    // and the centre straight behind, 0.5 away gives -0.5 + 1 and hits, while 3 away gives -3 + 1
    // and misses.
    return along + half >= 0.f;
}
} // namespace

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    queue_.reserve(64);
    delivering_.reserve(64);
    fingers_.reserve(10);
    selectables_.reserve(32);
}

InputSystem& InputSystem::of(Runtime& runtime) { return runtimeModule<InputSystem>(runtime); }

void InputSystem::push(const PointerEvent& event) { queue_.push_back(event); }

void InputSystem::addSource(PointerSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void InputSystem::removeSource(PointerSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

int InputSystem::onFingerDown(FingerSignal::Handler handler) {
    // The three signals draw from one counter, so an id belongs to one of them and unsubscribe()
    // can try each in turn.
    int id = nextSubscription_++;
    down_.subscribe(id, std::move(handler));
    return id;
}

int InputSystem::onFingerMove(FingerSignal::Handler handler) {
    int id = nextSubscription_++;
    move_.subscribe(id, std::move(handler));
    return id;
}

int InputSystem::onFingerUp(FingerSignal::Handler handler) {
    int id = nextSubscription_++;
    up_.subscribe(id, std::move(handler));
    return id;
}

void InputSystem::unsubscribe(int subscription) {
    if (down_.unsubscribe(subscription)) return;
    if (move_.unsubscribe(subscription)) return;
    up_.unsubscribe(subscription);
}

// A finger that is down wins over an ended one with the same id. The pointer refers into fingers_,
// so it should not be kept across frames or new presses.
const Finger* InputSystem::finger(int id) const {
    const Finger* found = nullptr;
    for (const Finger& f : fingers_)
        if (f.id == id && (!found || f.isDown())) found = &f;
    return found;
}

// Gesture numbers grow with each press, so the smallest belongs to the finger that went down
// first. It may already have ended this frame, which pointerButtonUp() depends on.
const Finger* InputSystem::primaryFinger() const {
    const Finger* first = nullptr;
    for (const Finger& f : fingers_)
        if (!first || f.gesture < first->gesture) first = &f;
    return first;
}

int InputSystem::fingerCount() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.isDown(); }));
}

std::optional<InputAxis> InputSystem::axisNamed(std::string_view name) {
    if (name == "Mouse X") return InputAxis::MouseX;
    if (name == "Mouse Y") return InputAxis::MouseY;
    return std::nullopt;
}

float InputSystem::axis(InputAxis which) const {
    const Finger* f = primaryFinger();
    if (!f) return 0.f;
    // Uses the movement of the whole frame, so several move events in one frame add up.
    glm::vec2 d = f->frameDelta() * axisPixelScale;
    return which == InputAxis::MouseX ? d.x : d.y;
}

float InputSystem::axis(std::string_view name) {
    if (auto which = axisNamed(name)) return axis(*which);
    // Each unknown name is warned about once, since callers may ask for the same axis every frame.
    if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(name);
        Log::warning("There is no input axis \"" + std::string(name) + "\"");
    }
    return 0.f;
}

// Only button 0 exists here. It reads true from the moment the primary finger ends or is cancelled
// until the next beforeUpdate() drops that finger.
bool InputSystem::pointerButtonUp(int button) const {
    if (button != 0) return false;
    const Finger* f = primaryFinger();
    return f && !f->isDown();
}

Finger* InputSystem::findDown(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && f.isDown()) return &f;
    return nullptr;
}

void InputSystem::addSelectable(Selectable* selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), selectable) == selectables_.end())
        selectables_.push_back(selectable);
}

void InputSystem::removeSelectable(Selectable* selectable) {
    selectables_.erase(std::remove(selectables_.begin(), selectables_.end(), selectable), selectables_.end());
}

// A candidate counts when the point lies within its pixel radius or the ray meets its sphere.
// Among those, the smallest pixel distance to the centre wins, not the depth: a sphere hit 20
// pixels off beats a radius hit 30 pixels off. On a tie the one earlier in the list stays.
Selectable* InputSystem::pick(const glm::vec2& screenPoint, const Camera& camera) const {
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    Ray ray{};
    bool haveRay = false;
    for (Selectable* s : selectables_) {
        if (!s->isActiveAndEnabled()) continue;
        glm::vec3 world = s->transform().position();
        glm::vec3 screen = camera.worldToScreenPoint(world);
        if (screen.z <= 0.f) continue; // behind the camera
        float distance = glm::length(glm::vec2(screen) - screenPoint);
        bool hit = distance <= s->pickRadius;
        if (!hit && s->sphereRadius > 0.f) {
            // The ray is the same for all candidates, so it is built once, and only if a sphere
            // test is needed.
            if (!haveRay) {
                ray = camera.screenPointToRay(screenPoint);
                haveRay = true;
            }
            hit = rayHitsSphere(ray, world, s->sphereRadius);
        }
        if (hit && distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

// `except` is left alone so that pressing an object that is already selected does not deselect it
// first.
void InputSystem::deselectAll(const Selectable* except) {
    // Deselect handlers may switch objects off, which edits the list: walk a count and re-check.
    for (size_t i = 0; i < selectables_.size(); ++i) {
        Selectable* s = selectables_[i];
        if (s != except && s->isSelected()) s->deselect();
    }
}

void InputSystem::beforeUpdate() {
    // Fingers that ended last frame go; the others start the frame at rest.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.isDown(); }),
                   fingers_.end());
    for (Finger& f : fingers_) {
        f.phase = Finger::Phase::Stationary;
        // Moving the frame start up to the current position is what makes frameDelta() begin at
        // zero each frame.
        f.lastScreenPosition = f.frameStartScreenPosition = f.screenPosition;
    }
    // Sources push into queue_ here, so what they report is delivered in this same frame.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->pump(*this, runtime_.time().realtimeSinceStartup);
    if (queue_.empty()) return;
    // Layout has to be current before the UI is asked what lies under a finger.
    UiSystem::of(runtime_).layoutIfStale();
    // Events pushed while these are delivered wait for the next frame.
    std::swap(queue_, delivering_);
    for (const PointerEvent& e : delivering_) deliver(e);
    delivering_.clear();
}

void InputSystem::deliver(const PointerEvent& event) {
    switch (event.phase) {
    case PointerPhase::Down:
        // A second Down without an Up ends the old gesture where it last was, so the press that
        // follows starts with a fresh gesture number.
        if (Finger* old = findDown(event.fingerId)) fingerUp(*old, old->screenPosition, false);
        fingerDown(event.fingerId, event.position);
        break;
    case PointerPhase::Move:
        // A move to the same position is dropped and reaches neither the UI nor the listeners.
        if (Finger* f = findDown(event.fingerId); f && event.position != f->screenPosition) {
            f->lastScreenPosition = f->screenPosition;
            f->screenPosition = event.position;
            // A finger that went down this frame stays Began even if it also moves, so code that
            // looks at the phase later in the frame does not miss the press.
            if (f->phase != Finger::Phase::Began) f->phase = Finger::Phase::Moved;
            Finger copy = *f;
            UiSystem::of(runtime_).pointerMove(copy.id, copy.screenPosition);
            if (!runtime_.paused()) move_.emit(copy);
        }
        break;
    case PointerPhase::Up:
        if (Finger* f = findDown(event.fingerId)) fingerUp(*f, event.position, false);
        break;
    case PointerPhase::Cancel:
        if (Finger* f = findDown(event.fingerId)) fingerUp(*f, f->screenPosition, true);
        break;
    }
}

void InputSystem::fingerDown(int id, const glm::vec2& position) {
    // A finger that ended earlier this frame under the same id makes way.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }),
                   fingers_.end());
    Finger f;
    f.id = id;
    // The id may be reused by a later press, but this number is not, which lets selection and
    // dragging tell two presses apart.
    f.gesture = nextGesture_++;
    f.phase = Finger::Phase::Began;
    f.screenPosition = f.startScreenPosition = f.lastScreenPosition = f.frameStartScreenPosition = position;
    f.downTime = runtime_.time().unscaledTime;
    UiSystem& ui = UiSystem::of(runtime_);
    // Asked before pointerDown() is sent, so the answer describes the UI as it was when the finger
    // landed.
    f.startedOverUi = ui.isPointerOverUi(position);
    // Listed before any handler runs, so handlers that look the finger up will find it.
    fingers_.push_back(f);

    ui.pointerDown(id, position);
    // The UI has had the press by now; a pause keeps it from selecting objects or reaching
    // listeners.
    if (runtime_.paused()) return;
    if (!f.startedOverUi) {
        if (Camera* camera = Camera::main(runtime_)) {
            if (Selectable* picked = pick(position, *camera)) {
                // The others are deselected first, so their handlers run before the new selection
                // is made. All of this precedes down_, whose listeners therefore see the new
                // selection.
                deselectAll(picked);
                picked->selectBy(f);
            } else {
                // A press on empty space deselects only the objects that ask for it. Handlers may
                // change the list, so its size is read again on each pass.
                for (size_t i = 0; i < selectables_.size(); ++i) {
                    Selectable* s = selectables_[i];
                    if (s->isSelected() && s->deselectOnEmptyPress) s->deselect();
                }
            }
        }
    }
    // Listeners get a copy: they may push events or switch objects, and the list may move.
    down_.emit(f);
}

void InputSystem::fingerUp(Finger& finger, const glm::vec2& position, bool cancelled) {
    // A lift at a new position is reported as a move first, so a drag covers the last stretch:
    // held at x = 100 and lifted at x = 130, listeners get a 30 pixel move and then the up. A
    // cancel keeps the last known position.
    if (!cancelled && position != finger.screenPosition) {
        finger.lastScreenPosition = finger.screenPosition;
        finger.screenPosition = position;
        Finger moved = finger;
        moved.phase = Finger::Phase::Moved;
        UiSystem::of(runtime_).pointerMove(moved.id, moved.screenPosition);
        if (!runtime_.paused()) move_.emit(moved);
    }
    // Set before the calls below, so fingerCount() no longer includes this finger when their
    // handlers ask.
    finger.phase = cancelled ? Finger::Phase::Canceled : Finger::Phase::Ended;
    Finger f = finger;
    UiSystem& ui = UiSystem::of(runtime_);
    if (cancelled) ui.pointerCancel(f.id);
    else ui.pointerUp(f.id, f.screenPosition);
    if (!runtime_.paused()) up_.emit(f);
    // A handle held since before a pause still lets go of its finger.
    for (size_t i = 0; i < selectables_.size(); ++i) {
        Selectable* s = selectables_[i];
        // Comparing the gesture as well as the id leaves alone an object that was selected by
        // another press with the same id.
        if (s->selectingGesture() != f.gesture || s->selectingFinger() != f.id) continue;
        // Decided before releaseFinger(), so that call cannot change the outcome.
        bool deselect = s->deselectOnUp && s->isSelected();
        s->releaseFinger();
        if (deselect) s->deselect();
    }
}

} // namespace limber

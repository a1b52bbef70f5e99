/*
 * Turns a timed script of presses, clicks and strokes into queued pointer events. Scheduling only
 * puts an action into pending_, sorted by time; pump() then gets the current unscaled time each
 * frame, moves the strokes under way and runs what has fallen due. Clicks and widget gestures look
 * up their target when they run, so it need not exist when they are scheduled. The constructor
 * hands the input system a raw pointer to this object, which the destructor takes back.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeModule.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace limber {

ScriptedPointer::ScriptedPointer(Runtime& runtime) : runtime_(runtime) {
    pending_.reserve(16);
    strokes_.reserve(4);
    InputSystem::of(runtime_).addSource(this);
}

ScriptedPointer::~ScriptedPointer() {
    // The input system may already be gone when the runtime shuts down.
    if (auto* input = runtime_.service<InputSystem>()) input->removeSource(this);
}

ScriptedPointer& ScriptedPointer::of(Runtime& runtime) { return runtimeModule<ScriptedPointer>(runtime); }

// upper_bound finds the first action later than the new one, so equal times keep the order of the
// calls: with 1, 2 and 3 waiting, another 2 goes in between 2 and 3.
void ScriptedPointer::schedule(Action action) {
    auto at = std::upper_bound(pending_.begin(), pending_.end(), action.time,
                               [](double t, const Action& a) { return t < a.time; });
    pending_.insert(at, std::move(action));
}

void ScriptedPointer::pressAt(double time, const glm::vec2& screen, int fingerId) {
    schedule({time, Kind::Press, fingerId, screen, screen});
}

void ScriptedPointer::clickAt(double time, std::string pathSuffix, int fingerId) {
    Action a{time, Kind::Click, fingerId};
    a.path = std::move(pathSuffix);
    schedule(std::move(a));
}

void ScriptedPointer::downAt(double time, int fingerId, const glm::vec2& screen) {
    schedule({time, Kind::Down, fingerId, screen, screen});
}

void ScriptedPointer::moveAt(double time, int fingerId, const glm::vec2& screen) {
    schedule({time, Kind::Move, fingerId, screen, screen});
}

void ScriptedPointer::upAt(double time, int fingerId, const glm::vec2& screen) {
    schedule({time, Kind::Up, fingerId, screen, screen});
}

void ScriptedPointer::dragAt(double time, int fingerId, const glm::vec2& from, const glm::vec2& to, double duration) {
    Action a{time, Kind::Drag, fingerId, from, to};
    // A negative duration counts as 0: the stroke goes down in one pump and comes up at `to` in
    // the next.
    a.duration = duration < 0 ? 0 : duration;
    schedule(std::move(a));
}

void ScriptedPointer::pressWidgetAt(double time, std::string pathSuffix, const glm::vec2& fraction, int fingerId) {
    Action a{time, Kind::WidgetPress, fingerId, fraction, fraction};
    a.path = std::move(pathSuffix);
    schedule(std::move(a));
}

void ScriptedPointer::dragWidgetAt(double time, std::string pathSuffix, const glm::vec2& fromFraction,
                                   const glm::vec2& toFraction, double duration, int fingerId) {
    Action a{time, Kind::WidgetDrag, fingerId, fromFraction, toFraction};
    a.duration = duration < 0 ? 0 : duration;
    a.path = std::move(pathSuffix);
    schedule(std::move(a));
}

void ScriptedPointer::press(const glm::vec2& screen, int fingerId) {
    InputSystem& input = InputSystem::of(runtime_);
    input.pointerDown(fingerId, screen);
    input.pointerUp(fingerId, screen);
}

// True means that a button was found and a press queued at its centre, not that the button has
// fired.
bool ScriptedPointer::click(std::string_view pathSuffix, int fingerId) {
    auto centre = buttonCentre(runtime_, pathSuffix);
    if (!centre) {
        Log::warning("No active button matches \"" + std::string(pathSuffix) + "\"");
        return false;
    }
    press(*centre, fingerId);
    return true;
}

bool ScriptedPointer::idle() const { return pending_.empty() && strokes_.empty(); }

void ScriptedPointer::run(InputSystem& input, const Action& a) {
    switch (a.kind) {
    case Kind::Press: press(a.from, a.finger); break;
    case Kind::Click: click(a.path, a.finger); break;
    case Kind::Down: input.pointerDown(a.finger, a.from); break;
    case Kind::Move: input.pointerMove(a.finger, a.from); break;
    case Kind::Up: input.pointerUp(a.finger, a.from); break;
    case Kind::Drag:
        input.pointerDown(a.finger, a.from);
        strokes_.push_back(a);
        break;
    case Kind::WidgetPress:
    case Kind::WidgetDrag: {
        // Both points are fixed here, so a stroke keeps its line even if the element moves before
        // it ends.
        auto from = widgetPoint(runtime_, a.path, a.from);
        auto to = widgetPoint(runtime_, a.path, a.to);
        if (!from || !to) {
            Log::warning("No active widget matches \"" + a.path + "\"");
            break;
        }
        if (a.kind == Kind::WidgetPress) {
            press(*from, a.finger);
            break;
        }
        // The copy becomes a plain pixel stroke but keeps its scheduled time, so progress counts
        // from then: due at 2.0 for 0.5 seconds and run at 2.1, it still ends at 2.5.
        Action stroke = a;
        stroke.kind = Kind::Drag;
        stroke.from = *from;
        stroke.to = *to;
        input.pointerDown(a.finger, *from);
        strokes_.push_back(std::move(stroke));
        break;
    }
    }
}

void ScriptedPointer::pump(InputSystem& input, double now) {
    constexpr double epsilon = 1e-7;
    // Strokes under way move first: one that started this frame only goes down.
    for (size_t i = 0; i < strokes_.size();) {
        const Action& s = strokes_[i];
        // The share of the stroke done: begun at 2.0 for 0.5 seconds, it is 0.5 at 2.25. A zero
        // duration counts as done, which also avoids dividing by it.
        double t = s.duration > 0 ? (now - s.time) / s.duration : 1.0;
        if (t + epsilon >= 1.0) {
            input.pointerMove(s.finger, s.to);
            input.pointerUp(s.finger, s.to);
            // The next stroke slides into slot i, so i must not advance.
            strokes_.erase(strokes_.begin() + static_cast<long>(i));
            continue;
        }
        input.pointerMove(s.finger, s.from + (s.to - s.from) * static_cast<float>(t));
        ++i;
    }
    // pending_ is sorted, so the due actions are at its front. run() adds to strokes_, not to
    // pending_, so the actions can be passed by reference and erased together afterwards.
    size_t due = 0;
    while (due < pending_.size() && pending_[due].time <= now + epsilon) ++due;
    for (size_t i = 0; i < due; ++i) run(input, pending_[i]);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(due));
}

bool ScriptedPointer::pathEndsWith(std::string_view path, std::string_view suffix) {
    if (suffix.empty() || suffix.size() > path.size()) return false;
    if (path.substr(path.size() - suffix.size()) != suffix) return false;
    // The character before the suffix must be a slash. For "Panel/Next" in "Canvas/Panel/Next" it
    // is index 17 - 10 - 1 = 6, a slash; in "Canvas/MyPanel/Next" it is index 8, the "y", so there
    // is no match.
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

bool ScriptedPointer::pathEndsWith(const SceneObject& object, std::string_view suffix) {
    if (suffix.empty()) return false;
    // Names are cut off the suffix from its end while climbing: "Panel/Next" loses "Next" and the
    // slash at the object, then "Panel" at its parent, and being empty it matches. Running out of
    // parents first means the suffix is longer than the path.
    for (const SceneObject* at = &object; at; at = at->parent()) {
        const std::string& name = at->name();
        if (suffix.size() < name.size() || suffix.substr(suffix.size() - name.size()) != name) return false;
        suffix.remove_suffix(name.size());
        if (suffix.empty()) return true;
        if (suffix.back() != '/') return false;
        suffix.remove_suffix(1);
    }
    return false;
}

Button* ScriptedPointer::findButton(Runtime& runtime, std::string_view pathSuffix) {
    // Topmost first: the last matching button in drawing order.
    std::vector<Graphic*> order;
    UiSystem::of(runtime).collectDrawOrder(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // Climbing from each graphic finds a button that is drawn by its children; the nearest
        // matching ancestor wins.
        for (SceneObject* o = &(*it)->sceneObject(); o; o = o->parent()) {
            auto* b = o->getComponent<Button>();
            if (b && b->isActiveAndEnabled() && pathEndsWith(*o, pathSuffix)) return b;
        }
    }
    // A button with no graphic of its own or below it.
    for (Button* b : runtime.findObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && pathEndsWith(b->sceneObject(), pathSuffix)) return b;
    return nullptr;
}

std::optional<glm::vec2> ScriptedPointer::widgetPoint(Runtime& runtime, std::string_view pathSuffix, const glm::vec2& fraction) {
    // Topmost first, as for buttons; then elements that draw nothing themselves.
    std::vector<Graphic*> order;
    UiSystem::of(runtime).collectDrawOrder(order);
    RectTransform* found = nullptr;
    for (auto it = order.rbegin(); it != order.rend() && !found; ++it)
        for (SceneObject* o = &(*it)->sceneObject(); o && !found; o = o->parent())
            if (auto* r = o->getComponent<RectTransform>(); r && pathEndsWith(*o, pathSuffix)) found = r;
    if (!found)
        for (RectTransform* r : runtime.findObjectsOfType<RectTransform>())
            if (pathEndsWith(r->sceneObject(), pathSuffix)) {
                found = r;
                break;
            }
    if (!found) return std::nullopt;
    auto c = found->screenCorners(); // bottom-left, top-left, top-right, bottom-right
    // The point is built from the bottom and left edges, so it follows a turned rectangle: (0.5,
    // 0.5) is the centre at any angle. Fractions are not clamped, so (1.5, 0) lies half a width
    // beyond the bottom-right corner.
    return c[0] + (c[3] - c[0]) * fraction.x + (c[1] - c[0]) * fraction.y;
}

std::optional<glm::vec2> ScriptedPointer::buttonCentre(Runtime& runtime, std::string_view pathSuffix) {
    Button* b = findButton(runtime, pathSuffix);
    if (!b) return std::nullopt;
    auto* rect = b->sceneObject().getComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->screenRect().center();
}

} // namespace limber

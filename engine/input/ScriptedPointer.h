#pragma once
// Pointer input from a script: presses, clicks on buttons found by path, and
// finger strokes, each at a time in unscaled seconds since the runtime started
// (so they run while the time scale is 0). Due actions are fed in at the start
// of the frame's input delivery; a press is a down and an up in the same frame.
//
// Button paths are scene-object paths, names joined by "/"; a suffix matches
// whole names only ("Panel/Next" matches "Canvas/Panel/Next", not "Canvas/MyPanel/Next").
// Widget gestures press or stroke at points of any UI element's rectangle, given
// as fractions of it ((0, 0) its bottom-left corner, (1, 1) its top-right), so
// that a script works in either screen orientation.
#include "engine/input/PointerSource.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

class Button;
class Runtime;
class SceneObject;

class ScriptedPointer : public PointerSource {
public:
    explicit ScriptedPointer(Runtime& runtime);
    ~ScriptedPointer() override;
    ScriptedPointer(const ScriptedPointer&) = delete;
    ScriptedPointer& operator=(const ScriptedPointer&) = delete;

    // The runtime's script (created on first use, hooked into its input).
    static ScriptedPointer& of(Runtime& runtime);

    void pressAt(double time, const glm::vec2& screen, int fingerId = 0);
    // Presses the centre of the matching button at that time; logs a warning when none matches then.
    void clickAt(double time, std::string pathSuffix, int fingerId = 0);
    void downAt(double time, int fingerId, const glm::vec2& screen);
    void moveAt(double time, int fingerId, const glm::vec2& screen);
    void upAt(double time, int fingerId, const glm::vec2& screen);
    // Down at `from`, a move every frame along the straight line, up at `to` after `duration`.
    void dragAt(double time, int fingerId, const glm::vec2& from, const glm::vec2& to, double duration);
    // The same on the topmost active element whose path ends with the suffix, its
    // points found when the gesture starts; logs a warning when none matches then.
    void pressWidgetAt(double time, std::string pathSuffix, const glm::vec2& fraction, int fingerId = 0);
    void dragWidgetAt(double time, std::string pathSuffix, const glm::vec2& fromFraction, const glm::vec2& toFraction,
                      double duration, int fingerId = 0);

    // Now: delivered at the next frame's input delivery.
    void press(const glm::vec2& screen, int fingerId = 0);
    bool click(std::string_view pathSuffix, int fingerId = 0);

    // Nothing scheduled or under way.
    bool idle() const;

    void pump(InputSystem& input, double unscaledTime) override;

    // The topmost active, enabled button whose path ends with the suffix.
    static Button* findButton(Runtime& runtime, std::string_view pathSuffix);
    // Its centre in screen pixels.
    static std::optional<glm::vec2> buttonCentre(Runtime& runtime, std::string_view pathSuffix);
    static bool pathEndsWith(std::string_view path, std::string_view suffix);
    // The same test on an object's path, without building it.
    static bool pathEndsWith(const SceneObject& object, std::string_view suffix);
    // A point of that element's rectangle in screen pixels, as drawn (turned and scaled).
    static std::optional<glm::vec2> widgetPoint(Runtime& runtime, std::string_view pathSuffix, const glm::vec2& fraction);

private:
    enum class Kind { Press, Click, Down, Move, Up, Drag, WidgetPress, WidgetDrag };
    struct Action {
        double time;
        Kind kind;
        int finger;
        glm::vec2 from{0.f}, to{0.f};
        double duration = 0;
        std::string path;
    };
    void schedule(Action action);
    void run(InputSystem& input, const Action& action);

    Runtime& runtime_;
    std::vector<Action> pending_;  // by time; equal times keep their order
    std::vector<Action> strokes_;  // drags under way
};

} // namespace limber

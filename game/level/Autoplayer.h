#pragma once
// The built-in player: plays the game through the same input a person uses.
// It accepts the consent, drags each pose handle or prop onto one of its
// destinations (finger down on the handle, moves across the screen, finger
// up; a destination on a moving prop is followed), presses a level's kick
// control once there is nothing left to aim and its squat control whenever the
// character stands, next on the level-complete panel, retry on the fail panel
// and play on the main menu. It waits while the character plays an opening.
// It reads where handles and destinations are, as a player sees them; it
// never calls the game's operations. A full-screen ad it closes with the ad's
// own close button once that works.
//
//   Autoplayer player(runtime);
//   player.install();   // a pointer source of the input
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerSource.h"

#include <glm/glm.hpp>
#include <string>

namespace limber {

class Camera;
class InputSystem;
class SceneObject;

class Autoplayer : public PointerSource {
public:
    struct Pace {
        double reaction = 0.4;     // seconds between noticing something and acting on it
        double dragSeconds = 0.35; // one stroke from handle to destination
        double settle = 0.65;      // after a stroke, for the handle to return to its limb
    };

    explicit Autoplayer(Runtime& runtime) : Autoplayer(runtime, Pace{}) {}
    Autoplayer(Runtime& runtime, Pace pace);
    ~Autoplayer() override;
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    void install();
    void uninstall();

    void pump(InputSystem& input, double unscaledTime) override;

    int strokes() const { return strokes_; }
    int presses() const { return presses_; }

private:
    enum class Phase { Looking, Dragging, Holding };

    bool pressWhenReady(InputSystem& input, double now, const char* button);
    bool startStroke(double now);
    void continueStroke(InputSystem& input, double now);
    void noteOnce(LogLevel level, const std::string& message);
    bool squatting() const;

    Runtime& runtime_;
    Pace pace_;
    bool installed_ = false;
    Phase phase_ = Phase::Looking;
    std::string noticed_;       // what the player is about to act on
    double actAt_ = 0;
    double restUntil_ = 0;
    double strokeStart_ = 0;
    bool fingerDown_ = false;
    glm::vec2 from_{0.f}, to_{0.f};
    float moveScale_ = 1.f;             // finger travel per unit of the thing dragged
    Ref<SceneObject> strokeDestination_; // followed while the stroke lasts
    std::string lastNote_;
    int strokes_ = 0;
    int presses_ = 0;
};

} // namespace limber

#pragma once
// The built-in player: plays the game through the same input a person uses.
// It accepts the consent, drags each pose handle or prop onto one of its
// destinations (finger down on the handle, moves across the screen, finger
// up; a destination on a moving prop is followed), presses a level's kick
// control once there is nothing left to aim and its squat control whenever the
// character stands, next on the level-complete panel, retry on the fail panel
// and play on the main menu; after every fifth level it goes home instead and
// looks in on the character creator (CreatorVisit). It waits while the
// character plays an opening.
// It reads where handles and destinations are, as a player sees them; it
// never calls the game's operations. A full-screen ad it closes with the ad's
// own close button once that works.
//
// What it looks for (its buttons, the level's targets) it looks up when the
// scene changes or objects are created, not every frame, so a frame of play
// costs little and allocates nothing.
//
//   Autoplayer player(runtime);
//   player.install();   // a pointer source of the input
#include "engine/core/Runtime.h"
#include "engine/input/PointerSource.h"
#include "game/automation/CreatorVisit.h"
#include "game/automation/AutoShopper.h"

#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace limber {

class Button;
class Camera;
class InputSystem;
class SceneObject;
class SelectMoveableObject;
class TargetsManager;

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
    int creatorVisits() const { return creator_.visits(); }
    int errands() const { return shopper_.errands(); }

private:
    enum class Phase { Looking, Dragging, Holding };
    static constexpr size_t buttonCount = 7;

    void resolve();
    bool pressWhenReady(InputSystem& input, double now, size_t which);
    bool pressErrand(InputSystem& input, double now, const std::string& path);
    // A tap on the button at `path`, then the player's rest before it acts again.
    // `play`: a level's own control (kick, squat), pressed as part of play.
    void press(InputSystem& input, double now, std::string_view path, glm::vec2 at, bool play = false);
    bool startStroke(double now);
    void continueStroke(InputSystem& input, double now);
    bool squatting() const;
    // True the first time in a row for this subject: log about it then.
    bool firstNote(const void* subject, int kind);
    // True when `a`, `b` is what the player noticed; else notices it and waits its reaction.
    bool noticed(const void* a, const void* b, double now);

    Runtime& runtime_;
    Pace pace_;
    bool installed_ = false;
    Phase phase_ = Phase::Looking;
    // Look-ups, redone when the scene or the set of objects changed.
    int resolvedScene_ = 0;
    std::uint64_t resolvedObjects_ = ~std::uint64_t{0};
    std::array<std::vector<Ref<Button>>, buttonCount> candidates_;
    std::vector<Button*> foundButtons_; // kept between look-ups, so that they allocate nothing
    Ref<TargetsManager> targets_;
    Ref<SelectMoveableObject> mover_;
    // What the player is about to act on (identities only: nothing to build per frame).
    const void* noticedA_ = nullptr;
    const void* noticedB_ = nullptr;
    double actAt_ = 0;
    double restUntil_ = 0;
    double strokeStart_ = 0;
    bool fingerDown_ = false;
    glm::vec2 from_{0.f}, to_{0.f};
    float moveScale_ = 1.f;              // finger travel per unit of the thing dragged
    Ref<SceneObject> strokeDestination_; // followed while the stroke lasts
    const void* noteSubject_ = nullptr;
    int noteKind_ = -1;
    int strokes_ = 0;
    int presses_ = 0;
    CreatorVisit creator_{runtime_};
    AutoShopper shopper_{runtime_};
};

} // namespace limber

#pragma once
// The run's game events that go upward, from a lower folder of the game to
// the screens above it, or across between folders that must not include each
// other. The one that raises an event does not know who listens.
#include "game/services/GameEvent.h"

#include <string>

namespace limber {

class Runtime;

enum class LevelEndCause {
    PoseReached, // every destination reached
    SquatsDone,
    BallScored,
    BallMissed, // the scene shows what follows a miss; no end screen is asked for
    TimeUp,
    Fell,
};

struct LevelEnd {
    bool won = false;
    LevelEndCause cause = LevelEndCause::PoseReached;
};

struct GameEvents {
    explicit GameEvents(Runtime&) {}
    // The run's events, made on first use.
    static GameEvents& of(Runtime& runtime);

    // A level's play: its countdown, the share of its pose or squats done, its squats.
    GameEvent<double> countdownChanged; // seconds left
    GameEvent<> countdownWarning;       // the last seconds began
    GameEvent<> countdownStopped;
    GameEvent<float> levelProgress;     // 0..1
    GameEvent<int, int> squatsChanged;  // squats done, needed
    GameEvent<const std::string&> objectiveChanged; // the objective line to show now
    // A level's end: decided is when the outcome is known (the play controls go),
    // ended when its end screen is due.
    GameEvent<LevelEnd> levelDecided;
    GameEvent<LevelEnd> levelEnded;

    GameEvent<> shopClosed; // the shop screen was left: whatever wears the selection puts it on
};

} // namespace limber

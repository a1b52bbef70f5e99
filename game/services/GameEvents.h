#pragma once
// The run's game events that go upward, from a lower folder of the game to
// the screens above it, or across between folders that must not include each
// other. The one that raises an event does not know who listens.
#include "game/services/GameEvent.h"

namespace limber {

class Runtime;

struct GameEvents {
    explicit GameEvents(Runtime&) {}
    // The run's events, made on first use.
    static GameEvents& of(Runtime& runtime);

    GameEvent<> shopClosed; // the shop screen was left: whatever wears the selection puts it on
};

} // namespace limber

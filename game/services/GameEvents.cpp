/*
 * Hands every caller the events kept with its runtime.
 */
#include "game/services/GameEvents.h"

#include "engine/core/RuntimeModule.h"

namespace limber {

GameEvents& GameEvents::of(Runtime& runtime) { return runtimeModule<GameEvents>(runtime); }

} // namespace limber

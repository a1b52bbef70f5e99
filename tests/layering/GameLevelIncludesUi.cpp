// Compiled as a file of game/level: the screens sit above the level.
#include "game/ui/UiManager.h"

// Compiled as a file of game/character: the level is made of characters, not the other way.
#include "game/level/LevelManager.h"

// Compiled as a file of game/shop: the built-in player sits above the shop it uses.
#include "game/automation/AutoShopper.h"

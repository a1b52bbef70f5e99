// Compiled as a file of game/services: the services sit below every other game folder.
#include "game/frame/GameManager.h"

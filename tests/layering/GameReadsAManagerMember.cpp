// Compiled as a game file: a manager is found with instanceOf, never by reading
// the static member that holds it.
#include "game/frame/GameManager.h"

limber::GameManager* probe() { return limber::GameManager::instance.get(); }

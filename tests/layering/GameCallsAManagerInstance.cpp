// Compiled as a game file: a manager that makes itself on demand is found with
// instanceOf too, not through its own Instance().
#include "game/monetisation/AdsManager.h"

limber::AdsManager* probe() { return limber::AdsManager::Instance(); }

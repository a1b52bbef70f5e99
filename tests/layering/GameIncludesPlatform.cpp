// Compiled as a game file: the platform's backends are the app's to pick.
#include "platform/ads/SimulatedAdNetwork.h"

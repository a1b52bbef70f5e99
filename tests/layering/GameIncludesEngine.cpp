// Compiled as a game file: the engine's headers are what the game may use.
#include "engine/ads/AdSdk.h"
#include "engine/appservices/AppServicesSdk.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

int layerProbe() { return 0; }

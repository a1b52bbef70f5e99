// Compiled as a file of platform/ads: the ad backend knows nothing of the SDL window layer.
#include "platform/sdl/FrameStats.h"

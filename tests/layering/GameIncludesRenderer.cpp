// Compiled as a game file: the renderer and OpenGL stay behind the platform layer.
#include "platform/sdl/GlRenderer.h"

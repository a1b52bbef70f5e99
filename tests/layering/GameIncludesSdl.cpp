// Compiled as a game file: the window library stays behind the platform layer.
#include <SDL.h>

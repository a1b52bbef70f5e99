// Compiled as a game file: the window library stays hidden when spelled out too.
#include <SDL2/SDL.h>

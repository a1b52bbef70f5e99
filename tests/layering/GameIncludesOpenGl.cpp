// Compiled as a game file: OpenGL entry points stay behind the platform layer.
#include <epoxy/gl.h>

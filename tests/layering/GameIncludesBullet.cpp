// Compiled as a game file: Bullet stays behind the engine's physics.
#include <btBulletDynamicsCommon.h>

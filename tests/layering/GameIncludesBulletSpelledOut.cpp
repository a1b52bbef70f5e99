// Compiled as a game file: Bullet stays hidden when spelled out too.
#include <bullet/btBulletDynamicsCommon.h>

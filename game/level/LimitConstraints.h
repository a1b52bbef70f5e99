#pragma once
// Keeps its object inside a box in world space after each frame's updates
// (manual mode), or sweeps it from the box's low corner to its high corner and
// back by itself, in step with the game clock (automatic mode). Only the axes
// switched on are touched.
#include "engine/core/Component.h"

namespace limber {

class LimitConstraints : public Component {
public:
    bool useX = true, useY = true, useZ = false;
    float minX = -5, maxX = 5;
    float minY = 0, maxY = 3;
    float minZ = -5, maxZ = 5;
    float speed = 2; // world units per second in automatic mode
    bool AutoConstraints = false;

    void Setbool(bool value) { AutoConstraints = value; }

    // The sweep's coordinate on an axis from min to max at game time t.
    static float sweep(float min, float max, double t, float speed);

    void onUpdate() override;
    void onLateUpdate() override;
};

} // namespace limber

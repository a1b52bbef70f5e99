/*
 * Moves or limits a transform's world position, one axis at a time. The two frame callbacks read
 * the same flag and each returns early in the other's mode: one writes the coordinate computed by
 * the sweep, the other clamps whatever position it finds.
 */
#include "game/level/LimitConstraints.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace limber {

LIMBER_COMPONENT(LimitConstraints) {
    type.field("useX", &LimitConstraints::useX)
        .field("useY", &LimitConstraints::useY)
        .field("useZ", &LimitConstraints::useZ)
        .field("minX", &LimitConstraints::minX)
        .field("maxX", &LimitConstraints::maxX)
        .field("minY", &LimitConstraints::minY)
        .field("maxY", &LimitConstraints::maxY)
        .field("minZ", &LimitConstraints::minZ)
        .field("maxZ", &LimitConstraints::maxZ)
        .field("speed", &LimitConstraints::speed)
        .field("AutoConstraints", &LimitConstraints::AutoConstraints)
        .operation("Setbool", &LimitConstraints::Setbool);
}

// Wraps the distance travelled to one round trip, then folds it at the halfway point. From -5 to 5
// at speed 2, t = 7 gives 14 of a 20-unit trip, folded to 6, so the result is 1.
float LimitConstraints::sweep(float min, float max, double t, float speed) {
    const double range = static_cast<double>(max) - min;
    // Written as a negation so that a NaN bound also returns here, along with an empty or inverted
    // box; below, length is a divisor and must be above zero.
    if (!(range > 0)) return min;
    const double length = 2 * range;
    const double at = t * speed;
    const double repeated = std::clamp(at - std::floor(at / length) * length, 0.0, length);
    return static_cast<float>(min + (range - std::abs(repeated - range)));
}

void LimitConstraints::onUpdate() {
    if (!AutoConstraints) return;
    const double t = runtime().time().time;
    glm::vec3 p = transform().position();
    if (useX) p.x = sweep(minX, maxX, t, speed);
    if (useY) p.y = sweep(minY, maxY, t, speed);
    if (useZ) p.z = sweep(minZ, maxZ, t, speed);
    transform().setPosition(p);
}

void LimitConstraints::onLateUpdate() {
    if (AutoConstraints) return;
    glm::vec3 p = transform().position();
    // A box set up inside out keeps to its min, as the sweep does.
    auto clampAxis = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    if (useX) p.x = clampAxis(p.x, minX, maxX);
    if (useY) p.y = clampAxis(p.y, minY, maxY);
    if (useZ) p.z = clampAxis(p.z, minZ, maxZ);
    transform().setPosition(p);
}

} // namespace limber

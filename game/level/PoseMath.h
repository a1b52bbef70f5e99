#pragma once
// The numbers behind a pose level's feedback: how close a handle is to its
// next destination, what its marker looks like at a distance, and how full the
// progress bar is.
#include <glm/glm.hpp>

namespace limber {

// 0 far away (at or beyond greenDistance), 1 on the destination. 0 when greenDistance is 0.
float markerBlend(float distance, float greenDistance);
// White at 210/255 alpha blended towards opaque green.
glm::vec4 markerColour(float blend);
// Uniform scale of the marker: full size far away, half size on the destination.
float markerScale(float blend);
// 1 - current / initial, clamped; a destination that started within 0.01 counts as reached.
float approachProximity(float currentDistance, float initialDistance);
// (proximities + points) / total, clamped; a level with nothing to reach is full.
float poseProgress(float proximitySum, int currentPoints, int totalPoints);

} // namespace limber

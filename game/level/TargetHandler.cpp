/*
 * Picks the first open destination of a handle and rates how near the handle has come to it,
 * against the distance stored by reset(). Call reset() before play and whenever Destinations
 * changes size, since visited and initialDistances are matched to it by index.
 */
#include "game/level/TargetHandler.h"

#include "game/level/PoseMath.h"

namespace limber {

namespace {
[[maybe_unused]] const bool registered = [] {
    using F = StructFields<TargetHandler>;
    F::add("mybone", &TargetHandler::mybone);
    F::add("targetTransform", &TargetHandler::targetTransform);
    F::add("Destinations", &TargetHandler::Destinations);
    F::add("SelectNmb", &TargetHandler::SelectNmb);
    return true;
}();
} // namespace

void TargetHandler::reset() {
    visited.assign(Destinations.size(), false);
    initialDistances.assign(Destinations.size(), 0.f);
    SceneObject* handle = targetTransform.get();
    // Without a handle the distances stay 0, as they do for an empty destination.
    if (!handle) return;
    glm::vec3 from = handle->transform().position();
    for (size_t j = 0; j < Destinations.size(); ++j)
        if (SceneObject* d = Destinations[j].get()) initialDistances[j] = glm::distance(from, d->transform().position());
}

int TargetHandler::nextDestination() const {
    // Empty entries are passed over here, so proximity() can use Destinations[i] without testing
    // it again; an index past the end of visited counts as open.
    for (size_t j = 0; j < Destinations.size(); ++j)
        if (!(j < visited.size() && visited[j]) && Destinations[j]) return static_cast<int>(j);
    return -1;
}

float TargetHandler::proximity() const {
    int j = nextDestination();
    SceneObject* handle = targetTransform.get();
    if (j < 0 || !handle) return 0.f;
    auto i = static_cast<size_t>(j);
    float initial = i < initialDistances.size() ? initialDistances[i] : 0.f;
    float now = glm::distance(handle->transform().position(), Destinations[i]->transform().position());
    return approachProximity(now, initial);
}

} // namespace limber

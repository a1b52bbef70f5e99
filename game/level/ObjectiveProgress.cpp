/*
 * Compares the level's count with the last one seen on each late update and, on a change, emits
 * the matching objective line as an event.
 */
#include "game/level/ObjectiveProgress.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/services/GameEvents.h"

#include <algorithm>

namespace limber {

LIMBER_COMPONENT(ObjectiveProgress) { type.field("levelManager", &ObjectiveProgress::levelManager); }

const std::string* ObjectiveProgress::lineFor(const LevelManager& level, int points) {
    if (level.LevelObjective.empty()) return nullptr;
    const size_t last = level.LevelObjective.size() - 1;
    // Negative points are raised to 0 before the cast, which would otherwise make them a huge
    // index. With 3 lines, 5 points gives index 2.
    return &level.LevelObjective[std::min(static_cast<size_t>(std::max(points, 0)), last)];
}

void ObjectiveProgress::onLateUpdate() {
    LevelManager* level = levelManager.get();
    if (!level) return;
    const int points = level->isSquatLevel ? level->currentSquats : level->CurrentPoints;
    // The screen shows the first line when it starts; later lines only when the count moves.
    if (points == shown_) return;
    // Recorded even when there is no line to emit.
    shown_ = points;
    if (const std::string* line = lineFor(*level, points)) GameEvents::of(runtime()).objectiveChanged.emit(*line);
}

} // namespace limber

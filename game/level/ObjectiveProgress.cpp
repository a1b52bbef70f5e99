#include "game/level/ObjectiveProgress.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"

#include <algorithm>

namespace limber {

LIMBER_COMPONENT(ObjectiveProgress) { type.field("levelManager", &ObjectiveProgress::levelManager); }

const std::string* ObjectiveProgress::lineFor(const LevelManager& level, int points) {
    if (level.LevelObjective.empty()) return nullptr;
    const size_t last = level.LevelObjective.size() - 1;
    return &level.LevelObjective[std::min(static_cast<size_t>(std::max(points, 0)), last)];
}

void ObjectiveProgress::onLateUpdate() {
    LevelManager* level = levelManager.get();
    UiManager* ui = UiManager::instance.get();
    if (!level || !ui || !ui->levelObjective) return;
    const int points = level->isSquatLevel ? level->currentSquats : level->CurrentPoints;
    // The screen shows the first line when it starts; later lines only when the count moves.
    std::string& text = ui->levelObjective->text;
    if (!reserved_) {
        // Room for the longest line at once, so that the later lines are copied without allocating.
        size_t longest = text.size();
        for (const std::string& l : level->LevelObjective) longest = std::max(longest, l.size());
        text.reserve(longest);
        reserved_ = true;
    }
    if (points == shown_) return;
    shown_ = points;
    if (const std::string* line = lineFor(*level, points)) text = *line;
}

} // namespace limber

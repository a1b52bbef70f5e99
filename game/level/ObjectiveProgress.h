#pragma once
// Moves the level screen's objective line along as the level advances: the
// line at the index of the points reached (squats counted, in a squat level),
// the last line once they run past the end.
#include "engine/core/Component.h"

namespace limber {

class LevelManager;

class ObjectiveProgress : public Component {
public:
    Ref<LevelManager> levelManager;

    // The line a level shows with this many points, or null when it has none.
    static const std::string* lineFor(const LevelManager& level, int points);

    void onLateUpdate() override;

private:
    int shown_ = 0;
};

} // namespace limber

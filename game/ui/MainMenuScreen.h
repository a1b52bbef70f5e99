#pragma once
// The main menu's controller. Play continues the game from the stored progress,
// choosing the scene the way a launch does (tutorials first, then the levels),
// with the run's level index set as a launch sets it.
#include "engine/core/Component.h"

namespace limber {

class MainMenuScreen : public Component {
public:
    // Bound to the Play button.
    void OnPlayButton();

private:
    bool loading_ = false;
};

} // namespace limber

#pragma once
// The main menu's controller. Play continues the game from the stored progress,
// choosing the scene the way a launch does (tutorials first, then the levels),
// with the run's level index set as a launch sets it. Create opens the
// character creator.
#include "engine/core/Component.h"

namespace limber {

class MainMenuScreen : public Component {
public:
    // Bound to the Play button.
    void OnPlayButton();
    // Bound to the Create button: the character creator.
    void OnCreateButton();

private:
    bool loading_ = false;
};

} // namespace limber

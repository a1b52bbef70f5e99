#pragma once
// The main menu's controller. Play continues the game from the stored progress,
// choosing the scene the way a launch does (tutorials first, then the levels),
// with the run's level index set as a launch sets it. Create opens the
// character creator. The menu shows the coin balance, and its character wears
// the look the player made in the creator, when there is one.
#include "engine/core/Component.h"

namespace limber {

class OutfitSystem;
class Text;

class MainMenuScreen : public Component {
public:
    Ref<Text> CoinsText;           // the balance; optional
    Ref<OutfitSystem> character;   // the menu's character; optional

    void onStart() override;

    // Bound to the Play button.
    void OnPlayButton();
    // Bound to the Create button: the character creator.
    void OnCreateButton();

private:
    bool loading_ = false;
};

} // namespace limber

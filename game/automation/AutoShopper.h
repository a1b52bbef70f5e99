#pragma once
// The built-in player's errands on the level screen, now and then at the start
// of a level: open the shop, buy the cheapest item it can afford and does not
// own, wear it and close the shop; or open the settings, pick an unlocked
// avatar and go back to playing. It decides from what the screens show and
// the stored ownership, and presses the screens' own buttons (the player
// presses them; this only names the next one).
#include <string>
#include <vector>

namespace limber {

class Runtime;

class AutoShopper {
public:
    explicit AutoShopper(Runtime& runtime) : runtime_(runtime) {}

    // The button the player should press next, or empty when there is no errand.
    // Starts an errand on the first call in a level that has a shop button.
    const std::string& next(double now);
    // The named button was pressed.
    void pressed(double now);

    int errands() const { return errands_; }

private:
    void planShopping();
    void planPurchase();
    void planAvatar();

    Runtime& runtime_;
    std::vector<std::string> steps_;
    size_t step_ = 0;
    size_t closeFrom_ = 0; // the first of the steps that leave the errand's screens
    int lastScene_ = 0;
    int levels_ = 0;
    int errands_ = 0;
    bool decideAfterOpening_ = false;
    double stepSince_ = 0;
    std::string none_;
};

} // namespace limber

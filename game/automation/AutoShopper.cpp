/*
 * Runs an errand as a list of button names: next() returns the current one until the caller
 * reports it with pressed(), which moves on and restarts the step's clock. At most one errand
 * starts per scene, chosen by a count of levels. A shopping trip is planned in two parts, since
 * the purchase is added to the list only after the shop has opened. When a button does not come up
 * in time, next() skips ahead to the steps that close the errand's screens.
 */
#include "game/automation/AutoShopper.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Button.h"
#include "game/level/LevelManager.h"
#include "game/services/Closet.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UiManager.h"

#include <array>
#include <climits>

namespace limber {

namespace {
// Every fourth level the player shops, the level after it picks an avatar; tutorials are left alone.
constexpr int everyLevels = 4;
// A step whose button does not come up in this long is given up.
constexpr double stepPatience = 6.0;
constexpr const char* shopButton = "PlayUI/ShopButton";
constexpr const char* closeShop = "ShopCanvas/ShopCloseButton";

// Path of an item button without its number: the caller appends the item's index, giving for
// instance DressList/Dress3. Dress is also the answer for a value outside the enum.
const char* listOf(CharacterItemType type) {
    switch (type) {
    case CharacterItemType::Glasses: return "GlassesList/Glasses";
    case CharacterItemType::Hair: return "HatList/Hat";
    case CharacterItemType::Dress: break;
    }
    return "DressList/Dress";
}
const char* tabOf(CharacterItemType type) {
    switch (type) {
    case CharacterItemType::Glasses: return "GlassesTab";
    case CharacterItemType::Hair: return "HatTab";
    case CharacterItemType::Dress: break;
    }
    return "DressTab";
}
} // namespace

// The reference points at a step or at none_, so copy the name if it must outlive the next call.
const std::string& AutoShopper::next(double now) {
    // The shop screen is made by the press that opens it, a frame later: choose what to buy once it is there.
    if (decideAfterOpening_ && step_ == steps_.size() && instanceOf<ShopManager>()) planPurchase();
    if (decideAfterOpening_ && now - stepSince_ > stepPatience) {
        Log::warning("Autoplay: gave up waiting for the shop to open");
        decideAfterOpening_ = false;
    }
    if (step_ < steps_.size()) {
        // For example, the avatar errand has steps 0 to 4 and closeFrom_ 3. Giving up on step 1
        // passes over 2, then takes 3 if its button can be found, otherwise 4, or ends the errand
        // if neither is there.
        if (now - stepSince_ > stepPatience) {
            Log::warning("Autoplay: gave up waiting for " + steps_[step_]);
            // Leave by the errand's own close buttons, or a screen that stops the game stays open for good.
            while (++step_ < steps_.size())
                if (step_ >= closeFrom_ && ScriptedPointer::findButton(runtime_, steps_[step_])) break;
            stepSince_ = now;
            if (step_ >= steps_.size()) {
                steps_.clear();
                step_ = 0;
                return none_;
            }
        }
        return steps_[step_];
    }
    const Scene* scene = runtime_.activeScene();
    if (!scene || scene->handle == lastScene_ || !instanceOf<UiManager>()) return none_;
    Button* shop = ScriptedPointer::findButton(runtime_, shopButton);
    // Returns without noting the scene, so the next call tries again until the shop button can be
    // clicked.
    if (!shop || !shop->canClick()) return none_;
    // Noted before the tutorial check, so a tutorial level is turned down once and is not counted
    // in levels_.
    lastScene_ = scene->handle;
    steps_.clear();
    step_ = 0;
    decideAfterOpening_ = false;
    if (LevelManager* level = instanceOf<UiManager>()->levelManager.get();
        level && (level->isFirstTutorialLevel || level->isSecondTutorialLevel))
        return none_;
    ++levels_;
    if (levels_ % everyLevels == 3) planShopping();
    else if (levels_ % everyLevels == 0) planAvatar();
    // Still empty when the count calls for no errand, or there are no avatars to choose from.
    if (steps_.empty()) return none_;
    ++errands_;
    stepSince_ = now;
    return steps_[0];
}

void AutoShopper::pressed(double now) {
    ++step_;
    stepSince_ = now;
}

// Appends to the finished list, so step_, which stood at its end, now points at the first new
// step.
void AutoShopper::planPurchase() {
    decideAfterOpening_ = false;
    ShopManager* shop = instanceOf<ShopManager>();
    StoredSettings& settings = runtime_.settings();
    const CharacterType character = shop->currentCharacter;
    int bestPrice = INT_MAX, bestIndex = -1;
    CharacterItemType bestType = CharacterItemType::Dress;
    for (CharacterItemType type : {CharacterItemType::Dress, CharacterItemType::Glasses, CharacterItemType::Hair}) {
        const std::vector<ShopItem>* items = shop->GetItems(character, type);
        for (size_t i = 0; items && i < items->size(); ++i) {
            const int price = (*items)[i].price;
            // Passes over items that are owned, have a negative price or cost more than the coins
            // in hand. With 100 coins, an owned item at 50 and others at 80 and 60, the one at 60
            // wins. On equal prices the first one met stays, dresses before glasses before hair.
            if (Closet(settings).isUnlocked(character, type, static_cast<int>(i)) || price < 0 ||
                price > shop->playerCoins || price >= bestPrice)
                continue;
            bestPrice = price;
            bestIndex = static_cast<int>(i);
            bestType = type;
        }
    }
    if (bestIndex >= 0) {
        const std::string ui = std::string(nameOf(character)) + "UI/";
        steps_.push_back(ui + tabOf(bestType));
        steps_.push_back(ui + listOf(bestType) + std::to_string(bestIndex));
        steps_.push_back("Actions/BuyButton");
        steps_.push_back("Actions/SelectButton");
        Log::info(std::string("Autoplay: buying ") + nameOf(character) + " " + nameOf(bestType) + " " +
                  std::to_string(bestIndex) + " for " + std::to_string(bestPrice));
    }
    // After a purchase is planned this is 5: the shop button, tab, item, buy and select come
    // before it. With nothing to buy it is 1, and the shop is simply closed again.
    closeFrom_ = steps_.size();
    steps_.push_back(closeShop);
}

void AutoShopper::planShopping() {
    steps_.push_back(shopButton);
    // Equals the list's length for now, so giving up on the shop button ends the errand with
    // nothing to close.
    closeFrom_ = steps_.size();
    decideAfterOpening_ = true; // the catalogue is there once the shop is open
}

void AutoShopper::planAvatar() {
    UiManager* ui = instanceOf<UiManager>();
    if (!ui || ui->Avatars.empty()) return;
    std::vector<int> unlocked;
    for (size_t i = 0; i < ui->Avatars.size(); ++i)
        if (ui->IsAvatarUnlocked(static_cast<int>(i))) unlocked.push_back(static_cast<int>(i));
    const int pick = unlocked[static_cast<size_t>(errands_) % unlocked.size()];
    steps_ = {"PlayUI/SettingsButton", "SettingScreen/AvatarButton", "Entries/Avatar" + std::to_string(pick),
              "AvatarSelection/Card/CloseButton", "SettingScreen/CloseButton"};
    // Steps 3 and 4 are the two close buttons, the avatar selection's before the settings
    // screen's.
    closeFrom_ = 3;
}

} // namespace limber

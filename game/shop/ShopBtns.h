#pragma once
// The shop's screen: the boy's and the girl's panel sets with the tabs
// "Dress", "Glasses" and "Hat", an item list per tab, the buy, watch-ad and
// select buttons, the coin counter, the price of the item on preview and the
// success and fail panels. Turns taps into calls on ShopManager.
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "game/services/CharacterItemType.h"

#include <string>

namespace limber {

class Image;
class Text;

class ShopBtns : public Component {
public:
    static inline StaticInstance<ShopBtns> instance;

    Ref<SceneObject> buyButton, adButton, selectButton;
    Ref<SceneObject> successPanel, failPanel;
    std::string Select, UnSelect; // tab sprites: active and inactive
    Ref<SceneObject> boyDressList, boyGlassesList, boyHatList;
    Ref<SceneObject> boyDressBtn, boyGlassesBtn, boyHatBtn;
    Ref<SceneObject> girlDressList, girlGlassesList, girlHatList;
    Ref<SceneObject> girlDressBtn, girlGlassesBtn, girlHatBtn;
    Ref<SceneObject> boyUI, girlUI;
    Ref<Text> CoinsText;
    Ref<Text> ItemPrice;

    void BoyOrGirl();
    void SelectCategory(std::string type);
    void OnDressTabClick();
    void OnGlassesTabClick();
    void OnHatTabClick();
    void OnDressClick(int index);
    void OnGlassesClick(int index);
    void OnHairClick(int index);
    void OnBuyClick();
    void OnAdClick();
    void OnSelectClick();
    // The screen's own close button: closes the shop through the level screen.
    void OnCloseClick();
    void UpdateUI(bool isUnlocked);
    void ShowSuccess();
    void ShowFail();

    // Shows the panel, waits 2.5 s of real time (so it also ends while the game
    // is paused), hides it. Each run hides the panel when its own wait ends.
    Routine ShowPanel(Ref<SceneObject> panel);
    void startPanel(const Ref<SceneObject>& panel);

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void tabClick(CharacterItemType type, const char* text);
    void itemClick(CharacterItemType type, int index);
    void showPrice(CharacterItemType type, int index);
};

} // namespace limber

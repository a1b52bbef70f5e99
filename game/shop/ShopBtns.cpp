/*
 * Drives the shop screen and leaves the decisions about items to ShopManager. A tab tap reverts
 * the previews to the stored selection, swaps the visible list and tab sprite, then previews that
 * category's selected item with its price. An item tap previews that item, and the buy, ad and
 * select buttons act on whatever ShopManager last previewed. In return ShopManager calls UpdateUI
 * and startPanel here, and writes the coin counter. The two find each other through their static
 * instances at each call, and most handlers do nothing while the other is absent.
 */
#include "game/shop/ShopBtns.h"

#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/OutfitSystem.h"
#include "game/services/Closet.h"
#include "game/shop/ShopManager.h"
#include "game/services/GameEvents.h"

#include <array>

namespace limber {

LIMBER_COMPONENT(ShopBtns) {
    type.field("buyButton", &ShopBtns::buyButton)
        .field("adButton", &ShopBtns::adButton)
        .field("selectButton", &ShopBtns::selectButton)
        .field("successPanel", &ShopBtns::successPanel)
        .field("failPanel", &ShopBtns::failPanel)
        .field("Select", &ShopBtns::Select)
        .field("UnSelect", &ShopBtns::UnSelect)
        .field("boyDressList", &ShopBtns::boyDressList)
        .field("boyGlassesList", &ShopBtns::boyGlassesList)
        .field("boyHatList", &ShopBtns::boyHatList)
        .field("boyDressBtn", &ShopBtns::boyDressBtn)
        .field("boyGlassesBtn", &ShopBtns::boyGlassesBtn)
        .field("boyHatBtn", &ShopBtns::boyHatBtn)
        .field("girlDressList", &ShopBtns::girlDressList)
        .field("girlGlassesList", &ShopBtns::girlGlassesList)
        .field("girlHatList", &ShopBtns::girlHatList)
        .field("girlDressBtn", &ShopBtns::girlDressBtn)
        .field("girlGlassesBtn", &ShopBtns::girlGlassesBtn)
        .field("girlHatBtn", &ShopBtns::girlHatBtn)
        .field("boyUI", &ShopBtns::boyUI)
        .field("girlUI", &ShopBtns::girlUI)
        .field("CoinsText", &ShopBtns::CoinsText)
        .field("ItemPrice", &ShopBtns::ItemPrice)
        .operation("BoyOrGirl", &ShopBtns::BoyOrGirl)
        .operation("SelectCategory", &ShopBtns::SelectCategory)
        .operation("OnDressTabClick", &ShopBtns::OnDressTabClick)
        .operation("OnGlassesTabClick", &ShopBtns::OnGlassesTabClick)
        .operation("OnHatTabClick", &ShopBtns::OnHatTabClick)
        .operation("OnDressClick", &ShopBtns::OnDressClick)
        .operation("OnGlassesClick", &ShopBtns::OnGlassesClick)
        .operation("OnHairClick", &ShopBtns::OnHairClick)
        .operation("OnBuyClick", &ShopBtns::OnBuyClick)
        .operation("OnAdClick", &ShopBtns::OnAdClick)
        .operation("OnSelectClick", &ShopBtns::OnSelectClick)
        .operation("OnCloseClick", &ShopBtns::OnCloseClick)
        .operation("ShowSuccess", &ShopBtns::ShowSuccess)
        .operation("ShowFail", &ShopBtns::ShowFail);
}

namespace {

constexpr double panelSeconds = 2.5;

// The stored selection of a category. A dress index outside the catalogue reads as dress 0,
// the dress the level character then wears, so that the shop offers what is worn.
int storedSelection(ShopManager& shop, CharacterItemType type, int absent) {
    // This may be the index of the creator's look, which counts as inside the catalogue because
    // ShopManager appends the look to the same list. With 4 dresses, a stored 3 stays 3 and a
    // stored 9 becomes 0.
    const int stored = shop.selection(type, absent);
    if (type != CharacterItemType::Dress) return stored;
    const std::vector<ShopItem>* dresses = shop.GetItems(shop.currentCharacter, type);
    if (!dresses || stored < 0 || static_cast<size_t>(stored) >= dresses->size()) return 0;
    return stored;
}

void setSprite(const Ref<SceneObject>& tab, const std::string& sprite) {
    if (!tab) return;
    if (Image* image = tab->getComponent<Image>()) image->sprite = sprite;
}

} // namespace

void ShopBtns::onCreate() { instance.claimNewest(*this); }

void ShopBtns::onDestroy() {
    instance.release(*this);
}

void ShopBtns::onDisable() {
    // The panel routines stop with the screen; their panels must not greet the next opening.
    setActive(successPanel, false);
    setActive(failPanel, false);
}

// Shows the panel set of the shop's current character, the boy's when there is no ShopManager. It
// ends on the Dress tab, which also resets lists, tab sprites and previews, so it has to run after
// ShopManager has settled the character.
void ShopBtns::BoyOrGirl() {
    ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this});
    const bool boy = !shop || shop->currentCharacter == CharacterType::Boy;
    setActive(boyUI, boy);
    setActive(girlUI, !boy);
    OnDressTabClick();
}

void ShopBtns::SelectCategory(std::string type) {
    ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this});
    if (shop) {
        // Takes off whatever was only being tried on, in all three categories, so that a preview
        // from one tab is not carried into the next. This does not change which item the buttons
        // act on; PreviewItem below does that.
        shop->RevertToSelected(CharacterItemType::Dress);
        shop->RevertToSelected(CharacterItemType::Glasses);
        shop->RevertToSelected(CharacterItemType::Hair);
    }
    // Both characters' lists and tabs are reset, so none stays open or lit from the character
    // shown before.
    for (const Ref<SceneObject>* list : {&boyDressList, &boyGlassesList, &boyHatList, &girlDressList, &girlGlassesList, &girlHatList})
        setActive(*list, false);
    for (const Ref<SceneObject>* tab : {&boyDressBtn, &boyGlassesBtn, &boyHatBtn, &girlDressBtn, &girlGlassesBtn, &girlHatBtn})
        setSprite(*tab, UnSelect);

    // The screen says "Hat" where the catalogue says Hair. An unknown name counts as Dress for the
    // preview, but the check further down returns before a list or tab is switched on for it.
    const CharacterItemType category = type == "Glasses" ? CharacterItemType::Glasses
                                       : type == "Hat"   ? CharacterItemType::Hair
                                                         : CharacterItemType::Dress;
    if (shop) {
        // Glasses and hair can be absent, so -1 previews none of them; a dress is always worn, so
        // its default is the first one.
        const int absent = category == CharacterItemType::Dress ? 0 : -1;
        shop->PreviewItem(category, storedSelection(*shop, category, absent));
    }
    if (type != "Dress" && type != "Glasses" && type != "Hat") return;
    const bool boy = !shop || shop->currentCharacter == CharacterType::Boy;
    const Ref<SceneObject>& list = category == CharacterItemType::Dress     ? (boy ? boyDressList : girlDressList)
                                   : category == CharacterItemType::Glasses ? (boy ? boyGlassesList : girlGlassesList)
                                                                            : (boy ? boyHatList : girlHatList);
    const Ref<SceneObject>& tab = category == CharacterItemType::Dress     ? (boy ? boyDressBtn : girlDressBtn)
                                  : category == CharacterItemType::Glasses ? (boy ? boyGlassesBtn : girlGlassesBtn)
                                                                           : (boy ? boyHatBtn : girlHatBtn);
    setActive(list, true);
    setSprite(tab, Select);
}

void ShopBtns::showPrice(CharacterItemType type, int index) {
    ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this});
    // Without a price text or a shop there is nothing to write. An index outside the list leaves
    // the text as it is.
    if (!shop || !ItemPrice) return;
    const std::vector<ShopItem>* items = shop->GetItems(shop->currentCharacter, type);
    if (items && index >= 0 && static_cast<size_t>(index) < items->size())
        ItemPrice->text = std::to_string((*items)[static_cast<size_t>(index)].price);
}

// SelectCategory comes first because it hides the lists and reverts the previews; the preview made
// at the end would be undone if the order were turned round.
void ShopBtns::tabClick(CharacterItemType type, const char* text) {
    SelectCategory(text);
    ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this});
    if (!shop) return;
    if (type == CharacterItemType::Dress) {
        if (OutfitSystem* outfit = shop->MotherOutFit.get(); outfit && shop->CurrentOutFit) {
            outfit->characterData = shop->CurrentOutFit;
            outfit->LoadFromObject();
        }
    }
    // Here a missing selection means item 0 in every category, unlike the -1 in SelectCategory. A
    // player who never chose glasses therefore sees the first pair, with its price, when the tab
    // opens.
    const int index = storedSelection(*shop, type, 0);
    showPrice(type, index);
    shop->PreviewItem(type, index);
}

void ShopBtns::OnDressTabClick() { tabClick(CharacterItemType::Dress, "Dress"); }
void ShopBtns::OnGlassesTabClick() { tabClick(CharacterItemType::Glasses, "Glasses"); }
void ShopBtns::OnHatTabClick() { tabClick(CharacterItemType::Hair, "Hat"); }

void ShopBtns::itemClick(CharacterItemType type, int index) {
    // PreviewItem also records the item, which is how the buttons later know what was tapped.
    if (ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this})) shop->PreviewItem(type, index);
    showPrice(type, index);
}

void ShopBtns::OnDressClick(int index) { itemClick(CharacterItemType::Dress, index); }
void ShopBtns::OnGlassesClick(int index) { itemClick(CharacterItemType::Glasses, index); }
void ShopBtns::OnHairClick(int index) { itemClick(CharacterItemType::Hair, index); }

// Buying and watching an ad are offered together, for an item not yet owned; selecting takes their
// place once it is. ShopManager calls this after each preview and after an unlock.
void ShopBtns::UpdateUI(bool isUnlocked) {
    setActive(buyButton, !isUnlocked);
    setActive(adButton, !isUnlocked);
    setActive(selectButton, isUnlocked);
}

// No item is passed here or in the two handlers below: ShopManager works on its recorded preview.
void ShopBtns::OnBuyClick() {
    if (ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this})) shop->BuyItem();
}
void ShopBtns::OnAdClick() {
    if (ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this})) shop->WatchAd();
}
void ShopBtns::OnSelectClick() {
    if (ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this})) shop->SelectItem();
}

void ShopBtns::OnCloseClick() {
    // Only announces the closing. CustomizeItemApply listens to this event and dresses the level's
    // character anew.
    GameEvents::of(runtime()).shopClosed.emit();
}

// The panel is taken by value so that the routine owns its copy across the wait; a reference could
// outlive what it refers to by the time the panel is hidden.
Routine ShopBtns::ShowPanel(Ref<SceneObject> panel) {
    setActive(panel, true);
    co_await WaitRealtime(panelSeconds);
    setActive(panel, false);
}

void ShopBtns::startPanel(const Ref<SceneObject>& panel) {
    // A panel that is not set in the template is skipped without a routine.
    if (!panel) return;
    if (!isActiveAndEnabled()) {
        // A routine cannot run on a switched-off screen; there is nothing to show it on either.
        return;
    }
    startRoutine(ShowPanel(panel), "ShowPanel");
}

void ShopBtns::ShowSuccess() { startPanel(successPanel); }
void ShopBtns::ShowFail() { startPanel(failPanel); }

} // namespace limber

/*
 * Dresses the level's character from what the closet has stored. onCreate finds the level and
 * subscribes to the shop's closing, onEnable settles whether the character is a boy or a girl, and
 * onStart does the first ApplyItems. Each later run starts again from the stored selection, so
 * nothing has to be passed over from the shop. The creator's look is the one thing kept between
 * runs.
 */
#include "game/shop/CustomizeItemApply.h"

#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "engine/core/Log.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/CreatorLook.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "game/level/LevelManager.h"
#include "game/services/Closet.h"
#include "game/services/GameEvents.h"

namespace limber {

LIMBER_COMPONENT(CustomizeItemApply) {
    type.field("glases", &CustomizeItemApply::glases)
        .field("hats", &CustomizeItemApply::hats)
        .field("DressScriptable", &CustomizeItemApply::DressScriptable)
        .field("disableGlasses", &CustomizeItemApply::disableGlasses)
        .operation("ApplyItems", &CustomizeItemApply::ApplyItems);
}

namespace {
template <class T>
bool inside(const std::vector<T>& list, int index) {
    // Turns away -1, which stands for no selection, as well as an index past the end.
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
} // namespace

void CustomizeItemApply::onCreate() {
    Instance.claimNewest(*this);
    levelManager.reset(instanceOf<LevelManager>(NeededBy{*this}));
    // Leaving the shop puts the new selection on at once.
    GameEvents::of(runtime()).shopClosed.subscribe(*this, [this] {
        if (isActiveAndEnabled()) ApplyItems();
    });
}

void CustomizeItemApply::onDestroy() {
    Instance.release(*this);
}

void CustomizeItemApply::onEnable() {
    LevelManager* level = levelManager.get();
    // Without a LevelManager the character is a girl, the same fallback LevelDressLists uses when
    // it picks the dress list.
    currentCharacter = level && level->IsBoy ? CharacterType::Boy : CharacterType::Girl;
}

void CustomizeItemApply::onStart() { ApplyItems(); }

std::shared_ptr<LUMO_CharacterObject> CustomizeItemApply::myLook() {
    // Read once per level: the look changes only in the creator, another scene.
    if (!myLookRead_) {
        // Set before the read, so that a failed read is not tried again and its warning comes
        // once, not at every closing of the shop.
        myLookRead_ = true;
        std::string problem;
        myLook_ = CreatorLook::read(runtime(), &problem);
        if (!myLook_ || CreatorLook::characterOf(*myLook_) != currentCharacter) {
            if (problem.empty()) problem = myLook_ ? "is not made for this character" : "is not there";
            Log::warning("CustomizeItemApply: the look made in the character creator (" + CreatorLook::file(runtime()).string() +
                         ") " + problem + "; the " + nameOf(currentCharacter) + " wears the selected dress");
            // Dropping the look makes this call and the later ones return null, which sends
            // ApplyItems to the selected dress.
            myLook_.reset();
        }
    }
    return myLook_;
}

bool CustomizeItemApply::IsUnlocked(CharacterItemType type, int index) {
    return Closet(runtime().settings()).isUnlocked(currentCharacter, type, index);
}

void CustomizeItemApply::ApplyItems() {
    const Closet closet(runtime().settings());
    OutFit.reset(sceneObject().getComponent<OutfitSystem>());
    std::shared_ptr<LUMO_CharacterObject> mine = closet.wearsMyLook(currentCharacter) ? myLook() : nullptr;
    // front() below needs a list that is not empty; the creator's look needs no list at all.
    if (mine || !DressScriptable.empty()) {
        const int d = closet.selectedOr(currentCharacter, CharacterItemType::Dress, 0);
        // A stored index outside the list falls back to the first dress: with 3 dresses, index 5
        // gives dress 0.
        if (mine) CurrentOutFit = mine;
        else CurrentOutFit = inside(DressScriptable, d) ? DressScriptable[static_cast<size_t>(d)] : DressScriptable.front();
        if (OutfitSystem* outfit = OutFit.get(); outfit && CurrentOutFit) {
            outfit->characterData = CurrentOutFit;
            outfit->LoadFromObject();
        }
    }
    // Everything is hidden first, so the item shown before a change of selection does not stay on
    // beside the new one.
    for (Ref<SceneObject>& o : glases)
        setActive(o, false);
    for (Ref<SceneObject>& o : hats)
        setActive(o, false);
    if (!disableGlasses) {
        // Never selected is none, as the shop's preview shows it.
        const int g = closet.selectedOr(currentCharacter, CharacterItemType::Glasses, -1);
        // A selection alone is not enough: the item must be owned too, and its slot must hold an
        // object. Otherwise no glasses show.
        if (inside(glases, g) && IsUnlocked(CharacterItemType::Glasses, g) && glases[static_cast<size_t>(g)])
            glases[static_cast<size_t>(g)]->setActive(true);
    }
    // Hair follows the same rules but does not depend on disableGlasses.
    const int h = closet.selectedOr(currentCharacter, CharacterItemType::Hair, -1);
    if (inside(hats, h) && IsUnlocked(CharacterItemType::Hair, h) && hats[static_cast<size_t>(h)])
        hats[static_cast<size_t>(h)]->setActive(true);
}

} // namespace limber

#pragma once
// On the level's character: dresses it in the selected dress and shows the
// selected (owned) glasses and hair, on the level's first frame and whenever
// the shop closes. glases[i] and hats[i] show item i of the character's
// glasses and hair catalogues; DressScriptable[i] is dress i. While the
// player has chosen "My look" in the shop, the look made in the creator takes
// the dress's place (the selected dress when that look is gone or broken).
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "game/services/CharacterItemType.h"
#include "game/services/CharacterType.h"

#include <memory>
#include <vector>

namespace limber {

class LevelManager;
class LUMO_CharacterObject;
class OutfitSystem;

class CustomizeItemApply : public Component {
public:
    static inline StaticInstance<CustomizeItemApply> Instance;

    std::vector<Ref<SceneObject>> glases;
    std::vector<Ref<SceneObject>> hats;
    std::vector<std::shared_ptr<LUMO_CharacterObject>> DressScriptable;
    Ref<OutfitSystem> OutFit;
    std::shared_ptr<LUMO_CharacterObject> CurrentOutFit;
    CharacterType currentCharacter = CharacterType::Boy;
    Ref<LevelManager> levelManager;
    bool disableGlasses = false;

    void ApplyItems();
    bool IsUnlocked(CharacterItemType type, int index);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;

private:
    // The creator's look while this character wears it; none (with a warning) when it cannot.
    std::shared_ptr<LUMO_CharacterObject> myLook();
    std::shared_ptr<LUMO_CharacterObject> myLook_;
    bool myLookRead_ = false;
};

} // namespace limber

/*
 * Chooses between two dress lists by the level's IsBoy and copies the chosen one over the target's
 * DressScriptable, once, on creation.
 */
#include "game/shop/LevelDressLists.h"

#include "engine/core/FieldCodec.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/level/LevelManager.h"
#include "game/shop/CustomizeItemApply.h"

namespace limber {

LIMBER_COMPONENT(LevelDressLists) {
    type.field("apply", &LevelDressLists::apply)
        .field("boyDresses", &LevelDressLists::boyDresses)
        .field("girlDresses", &LevelDressLists::girlDresses);
}

void LevelDressLists::onCreate() {
    CustomizeItemApply* target = apply.get();
    if (!target) return;
    LevelManager* level = sceneObject().getComponent<LevelManager>();
    // The LevelManager must sit on this same object; without one the girl's list is handed over.
    const bool boy = level && level->IsBoy;
    target->DressScriptable = boy ? boyDresses : girlDresses;
}

} // namespace limber

/*
 * Chooses between two records once, at creation, and moves the chosen one into the outfit system.
 */
#include "game/level/LevelCharacterRecord.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"
#include "game/level/LevelManager.h"

namespace limber {

void LevelCharacterRecord::onCreate() {
    OutfitSystem* system = character.get();
    if (!system) return;
    LevelManager* level = sceneObject().getComponentInParent<LevelManager>();
    // A LevelManager among the parents takes precedence; the shared instance is only the fallback.
    // With neither, the girl record is chosen.
    if (!level) level = instanceOf<LevelManager>(NeededBy{*this});
    bool boy = level && level->IsBoy;
    auto record = boy ? boyRecord : girlRecord;
    // An unset record leaves the outfit system with the characterData it already has.
    if (record) system->characterData = std::move(record);
}

LIMBER_COMPONENT(LevelCharacterRecord) {
    type.field("character", &LevelCharacterRecord::character)
        .field("boyRecord", &LevelCharacterRecord::boyRecord)
        .field("girlRecord", &LevelCharacterRecord::girlRecord);
}

} // namespace limber

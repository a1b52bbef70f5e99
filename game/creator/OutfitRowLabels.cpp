/*
 * Pairs child rows with outfit slots by name on start, then compares each slot's piece with the
 * one last shown and renames the label when they differ.
 */
#include "game/creator/OutfitRowLabels.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/character/OutfitSystem.h"
#include "game/creator/ColorPickerControl.h"

namespace limber {

LIMBER_COMPONENT(OutfitRowLabels) { type.field("character", &OutfitRowLabels::character); }

void OutfitRowLabels::onStart() {
    rows_.clear();
    for (Transform* child : sceneObject().transform().children()) {
        const std::string& name = child->sceneObject().name();
        for (const auto& [slot, text] : EnumNames<OutfitType>::values()) {
            if (name != text) continue;
            Transform* piece = child->find("Piece");
            Text* label = piece ? piece->sceneObject().getComponent<Text>() : nullptr;
            // A row without this text is left out of rows_, so late updates never deal with it.
            if (!label) break;
            Row row;
            row.slot = slot;
            row.piece.reset(label);
            rows_.push_back(row);
            break;
        }
    }
}

void OutfitRowLabels::onLateUpdate() {
    OutfitSystem* sys = character.get();
    if (!sys) return;
    for (Row& row : rows_) {
        Transform* wornAt = sys->GetOutfit(row.slot);
        SceneObject* worn = wornAt ? &wornAt->sceneObject() : nullptr;
        // For a slot that starts empty, both pointers are null and look equal; named forces that
        // first write, so "None" appears.
        if (row.named && row.shown.get() == worn) continue;
        row.shown.reset(worn);
        row.named = true;
        if (Text* label = row.piece.get()) label->text = worn ? ColorPickerControl::displayNameOf(*worn) : "None";
    }
}

} // namespace limber

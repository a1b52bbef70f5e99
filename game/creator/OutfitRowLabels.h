#pragma once
// On the creator's outfit panel: each row, named after its slot ("Top",
// "HairFront"), shows under its title the piece the character wears there now,
// by its name for people ("T-shirt"), or "None". A row's "Piece" text is
// rewritten only when the worn piece changes.
//   {"type": "OutfitRowLabels", "fields": {"character": {"ref": "Player", "component": "OutfitSystem"}}}
#include "engine/core/Component.h"
#include "game/character/OutfitType.h"

#include <vector>

namespace limber {

class OutfitSystem;
class Text;

class OutfitRowLabels : public Component {
public:
    Ref<OutfitSystem> character;

    void onStart() override;
    void onLateUpdate() override;

private:
    struct Row {
        OutfitType slot = OutfitType::Top;
        Ref<Text> piece;
        Ref<SceneObject> shown; // the piece the text names
        bool named = false;   // written once at least
    };
    std::vector<Row> rows_;
};

} // namespace limber

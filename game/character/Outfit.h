#pragma once
// One wearable piece, on the root object of an outfit template. Created under a
// character, it attaches itself to the character's OutfitSystem when enabled,
// hides or destroys the pieces it cannot be worn with, swaps its primary visual
// for an alternative while other slots are worn, and gives back what it hid
// when it goes. A remover piece (`removeOutfit`) empties its slot instead and
// then destroys itself.
//   {"type": "Outfit", "fields": {"Type": "Hat", "AttachPoint": "Head",
//       "IncompatibleSets": [{"type": "HairBack", "destroyIncompatible": false}],
//       "AlternateVisual": [{"type": "Hat", "alternateVisual": {"ref": "Piece/UnderHat"}}]}}
#include "engine/core/Component.h"
#include "game/character/IncompatibleSets.h"
#include "game/character/OutfitType.h"
#include "game/character/VisualSets.h"

#include <string>
#include <vector>

namespace limber {

class OutfitSystem;

class Outfit : public Component {
public:
    // Editor-set. Initalized is true once the piece's skeleton has been rebound onto a body.
    bool Initalized = false;
    bool removeOutfit = false;
    OutfitType Type = OutfitType::Face;
    std::string AttachPoint; // the body bone a rigid piece hangs on; empty for a skinned piece
    Ref<SceneObject> PrimaryVisual;
    std::vector<VisualSets> AlternateVisual;
    std::vector<limber::IncompatibleSets> IncompatibleSets;
    // The piece's name for people ("T-shirt", "Top hat"); editor-set.
    std::string displayName;
    // Piece bones with no namesake on the body, moved onto it when the piece was
    // bound; they are destroyed with the piece.
    std::vector<Ref<SceneObject>> adoptedBones;

    // The outfit system found when the piece was last enabled.
    OutfitSystem* system() const { return system_.get(); }

    void CheckIncompatable();
    // The argument is the piece that changed (or none); the visuals depend only on what is worn.
    void CheckAltVisuals(Outfit* outfit);
    void ReleaseIncompatable();

    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void unsubscribe();

    Ref<OutfitSystem> system_;
    int subscription_ = 0;
};

} // namespace limber

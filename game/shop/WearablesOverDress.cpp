#include "game/shop/WearablesOverDress.h"

#include "engine/core/FieldCodec.h"
#include "game/character/OutfitSystem.h"

namespace limber {

LIMBER_COMPONENT(WearablesOverDress) {}

namespace {
bool anyOn(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& o : objects)
        if (o && o->activeSelf()) return true;
    return false;
}

// The dress's piece in a slot is on exactly when the shop shows nothing there.
void showDressPiece(OutfitSystem& outfit, OutfitType slot, bool show) {
    Transform* piece = outfit.GetOutfit(slot);
    if (piece && piece->sceneObject().activeSelf() != show) piece->sceneObject().setActive(show);
}
} // namespace

void WearablesOverDress::onStart() {
    // The nearest rig above (the mount may hang this object on a bone of it).
    for (Transform* t = sceneObject().transform().parent(); t && !outfit_; t = t->parent())
        outfit_.reset(t->sceneObject().getComponent<OutfitSystem>());
    for (Transform* child : sceneObject().transform().children()) {
        const std::string& name = child->sceneObject().name();
        if (name.rfind("Glasses", 0) == 0) glasses_.emplace_back(&child->sceneObject());
        else if (name.rfind("Hat", 0) == 0) hats_.emplace_back(&child->sceneObject());
    }
}

void WearablesOverDress::onLateUpdate() {
    OutfitSystem* outfit = outfit_.get();
    if (!outfit) return;
    showDressPiece(*outfit, OutfitType::Face, !anyOn(glasses_));
    showDressPiece(*outfit, OutfitType::Hat, !anyOn(hats_));
}

} // namespace limber

/*
 * Puts the whole tree under a stage on one layer and keeps it there. onCreate adopts what exists,
 * then subscribes to the outfit systems found in it, whose events bring in the pieces worn later.
 * onDestroy takes those subscriptions back.
 */
#include "game/character/StageLayer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitSystem.h"

namespace limber {

namespace {
void setLayerBelow(Transform& at, int layer) {
    at.sceneObject().setLayer(layer);
    for (Transform* child : at.children()) setLayerBelow(*child, layer);
}
} // namespace

void StageLayer::adopt(SceneObject& object) const { setLayerBelow(object.transform(), layer); }

void StageLayer::onCreate() {
    if (layer < 0 || layer > 31) {
        Log::warning("StageLayer on \"" + sceneObject().path() + "\": layer " + std::to_string(layer) +
                     " is not between 0 and 31; the stage keeps its layers");
        // Returns before subscribing, so pieces worn later keep their own layers as well.
        return;
    }
    adopt(sceneObject());
    // A piece is created on its template's layer; it joins the stage once it is worn.
    for (OutfitSystem* system : sceneObject().getComponentsInChildren<OutfitSystem>(true)) {
        // The handler captures this, so its id is kept for onDestroy: one left behind would call
        // into a destroyed stage.
        int id = system->OnOutfitChanged.add([this](Outfit* piece) {
            if (piece && piece->isAlive()) adopt(piece->sceneObject());
        });
        subscriptions_.push_back({Ref<OutfitSystem>(system), id});
    }
}

void StageLayer::onDestroy() {
    for (auto& s : subscriptions_)
        if (OutfitSystem* system = s.system.get()) system->OnOutfitChanged.remove(s.id);
    subscriptions_.clear();
}

LIMBER_COMPONENT(StageLayer) { type.field("layer", &StageLayer::layer); }

} // namespace limber

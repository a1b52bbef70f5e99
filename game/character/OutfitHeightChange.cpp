/*
 * Raises the whole character by HeightOffset while a piece is enabled and lowers it again on
 * disable.
 */
#include "game/character/OutfitHeightChange.h"

#include "engine/core/FieldCodec.h"
#include "game/character/OutfitSystem.h"

namespace limber {

void OutfitHeightChange::move(float sign) {
    // Lowering acts on the system remembered when raising, even if the piece has changed parents;
    // forgetting it prevents lowering twice.
    OutfitSystem* system = sign > 0 ? sceneObject().getComponentInParent<OutfitSystem>() : raised_.get();
    raised_.reset(sign > 0 ? system : nullptr);
    if (!system) return;
    Transform& t = system->transform();
    glm::vec3 p = t.localPosition();
    p.y += sign * HeightOffset;
    t.setLocalPosition(p);
}

void OutfitHeightChange::onEnable() { move(1.f); }
void OutfitHeightChange::onDisable() { move(-1.f); }

LIMBER_COMPONENT(OutfitHeightChange) { type.field("HeightOffset", &OutfitHeightChange::HeightOffset); }

} // namespace limber

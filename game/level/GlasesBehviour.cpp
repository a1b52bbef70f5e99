/*
 * Copies a position and a rotation from two independent objects every frame; an unset reference
 * leaves its half of the pose alone.
 */
#include "game/level/GlasesBehviour.h"

#include "engine/core/FieldCodec.h"

namespace limber {

LIMBER_COMPONENT(GlasesBehviour) { type.field("hand", &GlasesBehviour::hand).field("target", &GlasesBehviour::target); }

void GlasesBehviour::onUpdate() {
    if (hand) transform().setPosition(hand->transform().position());
    if (target) transform().setRotation(target->transform().rotation());
}

} // namespace limber

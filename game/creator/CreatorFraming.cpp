/*
 * Puts its object at one of two local positions by screen orientation, writing the transform only
 * when it differs, so a turned screen is followed at the next late update.
 */
#include "game/creator/CreatorFraming.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Screen.h"

namespace limber {

LIMBER_COMPONENT(CreatorFraming) {
    type.field("landscapePosition", &CreatorFraming::landscapePosition).field("portraitPosition", &CreatorFraming::portraitPosition);
}

void CreatorFraming::frame() {
    const glm::vec3& wanted = Screen::of(runtime()).portrait() ? portraitPosition : landscapePosition;
    if (sceneObject().transform().localPosition() != wanted) sceneObject().transform().setLocalPosition(wanted);
}

} // namespace limber

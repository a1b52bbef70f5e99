/*
 * Divides one layer bit between two cameras at start and on every late update: the bit is cleared
 * from the main camera's mask and becomes this camera's whole mask. The same pass copies the main
 * camera's lens settings and pose, then moves this runtime's markers to the layer. Given a valid
 * layer, it does nothing without two distinct cameras.
 */
#include "game/level/SharpMarkers.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteMarker.h"

namespace limber {

LIMBER_COMPONENT(SharpMarkers) { type.field("layer", &SharpMarkers::layer); }

void SharpMarkers::follow() {
    Camera* own = sceneObject().getComponent<Camera>();
    Camera* main = Camera::main(runtime());
    // Checked before the shift below, which is undefined for a negative count or one past 31.
    // Zeroing the mask also marks the warning as given, so it is not logged again every frame.
    if (layer < 0 || layer > 31) {
        if (own && own->cullingMask != 0) Log::warning("SharpMarkers: layer " + std::to_string(layer) + " is not a layer (0 to 31)");
        if (own) own->cullingMask = 0;
        return;
    }
    if (!own || !main || main == own) return;
    const std::uint32_t bit = 1u << layer;
    main->cullingMask &= ~bit;
    own->cullingMask = bit;
    own->depth = main->depth + 1.f;
    own->projection = main->projection;
    own->fieldOfView = main->fieldOfView;
    own->orthographicSize = main->orthographicSize;
    own->nearClipPlane = main->nearClipPlane;
    own->farClipPlane = main->farClipPlane;
    Transform& at = sceneObject().transform();
    if (at.position() != main->transform().position()) at.setPosition(main->transform().position());
    if (at.rotation() != main->transform().rotation()) at.setRotation(main->transform().rotation());
    // Markers made or switched on later (a ring's next cue) join the layer as they come.
    for (SpriteMarker* m : RenderList<SpriteMarker>::items(runtime()))
        if (&m->runtime() == &runtime() && m->sceneObject().layer() != layer) m->sceneObject().setLayer(layer);
}

} // namespace limber

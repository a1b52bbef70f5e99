/*
 * Turns the active cameras into plain per-frame values, so that drawing need not go back to the
 * camera objects. Collecting first finds the strongest blur among enabled effects on objects
 * without a camera, then copies each camera and settles which blur applies to it.
 */
#include "platform/sdl/CameraView.h"

#include "engine/core/Runtime.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"

#include <algorithm>

namespace limber {

CameraView CameraView::of(const Camera& camera) {
    CameraView v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    const Transform& t = camera.transform();
    v.position = t.position();
    v.forward = t.forward();
    v.up = t.up();
    v.clearColor = camera.backgroundColor;
    v.clear = camera.clearFlags == Camera::ClearFlags::SolidColor  ? CameraClear::Color
              : camera.clearFlags == Camera::ClearFlags::DepthOnly ? CameraClear::Depth
                                                                   : CameraClear::Nothing;
    v.cullingMask = camera.cullingMask;
    v.depth = camera.depth;
    v.target = camera.target();
    return v;
}

void CameraView::collect(const Runtime& runtime, std::vector<CameraView>& out) {
    // Scratch storage kept between calls to save allocations, one per thread so that threads don't
    // share it.
    static thread_local std::vector<Camera*> cameras;
    Camera::activeCameras(runtime, cameras);
    out.clear();
    float global = 0.f;
    for (BlurEffect* b : RenderList<BlurEffect>::items(runtime))
        if (&b->runtime() == &runtime && b->isActiveAndEnabled() && !b->sceneObject().getComponent<Camera>())
            global = std::max(global, b->blurAmount);
    for (Camera* c : cameras) {
        CameraView v = of(*c);
        v.blurAmount = global;
        // The camera's own enabled effect wins even when weaker: with 0.8 elsewhere and 0.2 here,
        // the result is 0.2.
        if (BlurEffect* own = c->sceneObject().getComponent<BlurEffect>(); own && own->isActiveAndEnabled())
            v.blurAmount = own->blurAmount;
        // Must come last, since it overrides both sources of blur.
        if (!c->postProcessing) v.blurAmount = 0.f;
        out.push_back(v);
    }
}

} // namespace limber

/*
 * Keeps a list of cameras per runtime, picks the main camera and the drawing order from it, and
 * converts between world space and screen pixels. onCreate enters a camera in the list and
 * onDestroy takes it out, so the raw pointers there stay valid between the two. World to screen
 * goes through the view and projection matrices; the way back is worked out directly from the pose
 * and the lens fields, so both must limit those fields alike.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace limber {

template <>
struct EnumNames<Camera::Projection> {
    static const std::vector<std::pair<Camera::Projection, const char*>>& values() {
        static const std::vector<std::pair<Camera::Projection, const char*>> v{
            {Camera::Projection::Perspective, "Perspective"}, {Camera::Projection::Orthographic, "Orthographic"}};
        return v;
    }
};

template <>
struct EnumNames<Camera::ClearFlags> {
    static const std::vector<std::pair<Camera::ClearFlags, const char*>>& values() {
        static const std::vector<std::pair<Camera::ClearFlags, const char*>> v{
            {Camera::ClearFlags::SolidColor, "SolidColor"},
            {Camera::ClearFlags::DepthOnly, "DepthOnly"},
            {Camera::ClearFlags::Nothing, "Nothing"}};
        return v;
    }
};

LIMBER_COMPONENT(Camera) {
    type.field("projection", &Camera::projection)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("postProcessing", &Camera::postProcessing)
        .field("targetTexture", &Camera::targetTexture)
        .field("targetSize", &Camera::targetSize);
}

namespace {
// The cameras of one runtime, in creation order.
struct CameraList {
    explicit CameraList(Runtime&) {}
    std::vector<Camera*> cameras;
};

// A runtime that has no list yet gives the shared empty one, so callers can loop without a null
// test.
const std::vector<Camera*>& camerasOf(const Runtime& runtime) {
    static const std::vector<Camera*> none;
    const CameraList* list = runtime.service<CameraList>();
    return list ? list->cameras : none;
}
} // namespace

void Camera::onCreate() {
    // Comes before the early returns below, so cameras with and without a target are both listed.
    runtimeModule<CameraList>(runtime()).cameras.push_back(this);
    if (targetTexture.empty()) return;
    AssetLibrary& assets = runtime().assets();
    // A texture already stored under this name is used as it is, and targetSize is then ignored.
    target_ = assets.get<Texture>(targetTexture);
    if (target_) return;
    // Sizes are truncated and kept to at least one pixel: a targetSize of (0.5, 300) makes a 1 by
    // 300 texture.
    auto made = std::make_shared<Texture>(std::max(1, static_cast<int>(targetSize.x)), std::max(1, static_cast<int>(targetSize.y)),
                                          glm::vec4(0.f));
    made->name = targetTexture;
    made->drawnByCamera = true;
    target_ = made;
    // Stored by name so that another camera or an image asking for it finds this same texture.
    assets.add<Texture>(targetTexture, target_);
}

Camera::~Camera() = default;

void Camera::onDestroy() { std::erase(runtimeModule<CameraList>(runtime()).cameras, this); }

Camera* Camera::main() {
    Runtime* rt = Runtime::current();
    return rt ? main(*rt) : nullptr;
}

Camera* Camera::main(const Runtime& runtime) {
    Camera* first = nullptr;
    for (Camera* c : camerasOf(runtime)) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, even when an untagged active one was created earlier; that
        // one is only the fallback.
        if (c->sceneObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::activeCameras(const Runtime& runtime, std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : camerasOf(runtime))
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable without a temporary buffer, and there are few cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->depth > out[j]->depth; --j) std::swap(out[j - 1], out[j]);
}

int Camera::pixelWidth() const { return target_ ? target_->width() : Screen::of(runtime()).width(); }
int Camera::pixelHeight() const { return target_ ? target_->height() : Screen::of(runtime()).height(); }
float Camera::aspect() const {
    // The lower limit of 1 keeps a zero height from dividing by zero; a 256 by 128 target gives 2.
    if (target_) return static_cast<float>(std::max(1, target_->width())) / static_cast<float>(std::max(1, target_->height()));
    return Screen::of(runtime()).aspect();
}

glm::mat4 Camera::viewMatrix() const {
    // Rigid inverse of the camera's pose (scale ignored), then z mirrored so that
    // forward becomes GL's −Z.
    glm::mat4 pose = glm::translate(glm::mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The inverse applies first and the mirror second: a point 5 units ahead has z 5 in the
    // camera's own space and -5 in eye space.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Both matrices divide by the distance between the planes, so far is kept beyond near: near
    // 0.3 with far 0.1 gives far 0.301. A perspective near plane must also stay above 0.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (projection == Projection::Orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded, and the matrix would
    // be unusable.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)), aspect, nearPlane, farPlane);
}

float Camera::depthOf(const glm::vec3& world) const {
    return glm::dot(world - transform().position(), transform().forward());
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.f);
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc{clip.x / w, clip.y / w};
    glm::vec2 size = Screen::of(runtime()).size();
    // The depth is measured in world units rather than taken from clip space, so it means the same
    // for both projections and can be handed back to screenToWorldPoint.
    return {(ndc.x + 1.f) * 0.5f * size.x, (ndc.y + 1.f) * 0.5f * size.y, depthOf(world)};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 size = Screen::of(runtime()).size();
    glm::vec2 ndc{screen.x / size.x * 2.f - 1.f, screen.y / size.y * 2.f - 1.f};
    // Half the view's height at this depth: constant for orthographic cameras, growing with
    // distance for perspective ones. At 60 degrees and depth 10 it is 10 * tan(30°), about 5.77.
    float halfHeight = projection == Projection::Orthographic
                           ? orthographicSize
                           : screen.z * std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)) * 0.5f);
    float halfWidth = halfHeight * aspect();
    const Transform& t = transform();
    return t.position() + t.right() * (ndc.x * halfWidth) + t.up() * (ndc.y * halfHeight) + t.forward() * screen.z;
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // The near distance is above 0, so in perspective this point differs from the camera's
    // position and the normalize below has a direction to work on.
    glm::vec3 onNear = screenToWorldPoint({screen.x, screen.y, nearPlane});
    if (projection == Projection::Orthographic) return {onNear, transform().forward()};
    return {onNear, glm::normalize(onNear - transform().position())};
}

} // namespace limber

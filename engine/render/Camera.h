#pragma once
// A camera looks along its transform's forward (+Z) with its up (+Y) at the top
// of the screen and its right (+X) to the right.
//
// Screen points are pixels of the Screen, origin bottom-left, y up (the same
// convention as UI rectangles and pointer events); their z is the depth: the
// distance in front of the camera along its forward, in world units.
//
// viewMatrix() maps world space into OpenGL's right-handed eye space (camera at
// the origin looking down −Z); projectionMatrix() is the OpenGL one (depth −1..1).
// The view matrix mirrors z, so winding as seen on screen is the reverse of the
// winding seen from the front in world space; a renderer sets its front face to
// match.
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <glm/glm.hpp>

namespace limber {

class Texture;

class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    std::uint32_t cullingMask = 0xFFFFFFFFu; // bit n draws layer n
    float depth = 0.f;             // cameras draw in increasing depth
    // Off: no post-processing on what this camera draws; a blur set for every camera
    // leaves it sharp (markers drawn over a blurred scene by a later camera).
    bool postProcessing = true;
    // When set, the camera draws each frame into this texture (made at creation
    // under that name unless one exists) instead of the screen; UI images show
    // it by name. targetSize is the texture's size in pixels when it is made.
    std::string targetTexture;
    glm::vec2 targetSize{256.f, 256.f};

    // The first active camera tagged "MainCamera", else the first active camera,
    // in creation order; none when there is no active camera.
    static Camera* main();
    static Camera* main(const Runtime& runtime);
    // Active, enabled cameras in drawing order (increasing depth, then creation order).
    static void activeCameras(const Runtime& runtime, std::vector<Camera*>& out);

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }

    // The target texture's size when there is one, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    const std::shared_ptr<const Texture>& target() const { return target_; }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Pixels and depth; a point behind the camera has a negative z.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // A screen point (x, y in pixels) at a depth in front of the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 screenToWorldPoint(float x, float y, float depthAlongForward) const {
        return screenToWorldPoint({x, y, depthAlongForward});
    }
    // From the near plane through the pixel (along forward for orthographic cameras).
    Ray screenPointToRay(const glm::vec2& screen) const;
    // Depth of a world point: its distance in front of the camera along forward.
    float depthOf(const glm::vec3& world) const;

    ~Camera() override;
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<const Texture> target_;
};

} // namespace limber

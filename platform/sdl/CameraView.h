#pragma once
// One camera's settings for a frame, as the renderer needs them.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace limber {

class Camera;
class Runtime;
class Texture;

enum class CameraClear { Color, Depth, Nothing };

struct CameraView {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
    glm::vec3 up{0.f, 1.f, 0.f};
    glm::vec4 clearColor{0.58f, 0.78f, 0.96f, 1.f};
    CameraClear clear = CameraClear::Color;
    std::uint32_t cullingMask = 0xffffffffu;
    float depth = 0.f;                      // lower draws first
    float blurAmount = 0.f;
    std::shared_ptr<const Texture> target;  // drawn into this texture instead of the screen

    glm::mat4 viewProjection() const { return projection * view; }
    bool draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    static CameraView of(const Camera& camera);
    // The active cameras of the runtime in drawing order, each with the blur that applies to it:
    // a blur effect on the camera's own object, else the strongest one on an object without a camera.
    static void collect(const Runtime& runtime, std::vector<CameraView>& out);
};

} // namespace limber

#pragma once
// Draws one camera's view into a texture at once, for pictures made from the
// scene (item thumbnails, portraits) that are kept rather than redrawn. The
// platform's renderer provides it (Runtime::service); with no renderer (no
// window, headless runs) there is none and callers keep their placeholders.
//
// The camera need not be enabled: a camera kept disabled draws nothing on its
// own and serves only captures. Its aspect is the texture's.
#include <memory>

namespace limber {

class Camera;
class Runtime;
class Texture;

class OffscreenCapture {
public:
    virtual ~OffscreenCapture() = default;
    // The texture becomes drawnByCamera; its GPU picture is replaced.
    virtual void capture(const Runtime& runtime, const Camera& camera, const std::shared_ptr<Texture>& into) = 0;
};

} // namespace limber

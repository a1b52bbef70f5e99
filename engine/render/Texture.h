#pragma once
// An RGBA image with pixel access. Textures are made in code (generated
// patterns, screenshots read back) and registered as named assets for scene
// files to use. Call markChanged() after editing pixels.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace limber {

enum class TextureFilter { Linear, Point };

class Texture {
public:
    Texture(int width = 0, int height = 0, glm::vec4 fill = glm::vec4(1.f));

    std::string name;
    TextureFilter filter = TextureFilter::Linear;
    bool repeat = false; // false: clamped to the edge pixels
    // The picture is drawn on the GPU by a camera (Camera::targetTexture, or an
    // OffscreenCapture) and stays there: pixels() is not what is shown.
    bool drawnByCamera = false;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the bottom, as texture coordinates go; components 0-255.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // Outside the image, getPixel reads transparent black and setPixel does nothing.
    glm::vec4 getPixel(int x, int y) const;
    void setPixel(int x, int y, const glm::vec4& color);
    void resize(int width, int height, glm::vec4 fill = glm::vec4(1.f));

    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }
    void markChanged() { ++revision_; }
    // The apply step after pixel writes: what is drawn next shows them (the GPU
    // copy is uploaded again before that draw).
    void apply() { markChanged(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

} // namespace limber

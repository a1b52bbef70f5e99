#pragma once
// An RGBA8 or single-channel texture on the GPU.
#include "engine/render/Texture.h"

namespace limber {

class GpuTexture {
public:
    GpuTexture();
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    void upload(const Texture& texture);
    // Rows from the bottom; for glyph atlases.
    void uploadAlpha(int width, int height, const unsigned char* pixels);
    // Replaces a rectangle of a single-channel texture, rows from the first.
    void updateAlpha(int x, int y, int width, int height, const unsigned char* pixels);
    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace limber

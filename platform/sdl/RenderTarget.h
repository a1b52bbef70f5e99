#pragma once
// An offscreen colour texture, optionally with a depth buffer, to draw into.
namespace limber {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Reallocates only when the size changes. False when the driver refuses the format.
    bool ensure(int width, int height, bool depth);
    void bind() const;
    unsigned framebuffer() const { return fbo_; }
    unsigned colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool hasDepth_ = false;
};

} // namespace limber

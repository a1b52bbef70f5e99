#pragma once
// A multisampled colour and depth buffer to draw a frame into, then resolved
// (averaged) into the framebuffer that shows it: antialiased edges on the
// window and on every offscreen picture, the same way with desktop OpenGL,
// OpenGL ES 3.0 and WebGL2. Where the context has no multisampling, ensure()
// says so and the frame is drawn straight into its framebuffer instead.
namespace limber {

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Buffers of this size with up to `samples` samples, in a colour format that can be
    // resolved into `destination` (its own format, which OpenGL ES requires). False when
    // fewer than two samples can be had or the driver refuses the buffers.
    bool ensure(int width, int height, int samples, unsigned destination);
    // Binds the buffers for drawing, with the viewport over them.
    void bind() const;
    // Averages the samples into `destination` (the framebuffer given to ensure()) and binds it.
    void resolve(unsigned destination) const;
    unsigned framebuffer() const { return fbo_; }
    int samples() const { return samples_; }

private:
    void release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, asked_ = 0;
    bool refused_ = false; // this size and format failed: not tried again every frame
};

} // namespace limber

#pragma once
// Draws a whole frame of a runtime into a framebuffer: every active camera in
// depth order (the cameras up to the last blurred one through the blur
// post-process), then the user interface, then the debug overlay. Frames and
// camera pictures are drawn multisampled where the context allows it; a frame
// whose cameras show no scene (only their clear colour) is drawn without.
#include "engine/render/OffscreenCapture.h"
#include "engine/render/RenderPreparation.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/BlurPass.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/MultisampleTarget.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace limber {

class Button;
class Runtime;

class GlRenderer : public OffscreenCapture, public RenderPreparation {
public:
    GlRenderer();
    ~GlRenderer() override;
    // Needs the GL context current; false (with errors logged) when a shader fails.
    // Without buildShaders nothing is compiled yet and the answer is true: each
    // shader is built when a frame first needs it, so a first frame that draws
    // little comes sooner; init() afterwards builds the rest and checks them all.
    bool init(bool buildShaders = true);

    // Framebuffer 0 is the window.
    void render(Runtime& runtime, unsigned framebuffer, int width, int height);
    // Draws the camera's view into the texture's render target now.
    void capture(const Runtime& runtime, const Camera& camera, const std::shared_ptr<Texture>& into) override;

    // The built-in icons and shapes are made and uploaded, the glyphs of the game's texts
    // rasterised (TextRenderer::prepareAhead), the blur's picture made at the frame's
    // size, and every mesh program built and drawn once, opaque and see-through,
    // in a frame's multisampled target and in the single-sampled one a blur draws its
    // cameras into, and the quads too: then a scene's first frame makes none of them and
    // the software renderer's first draw of its meshes builds no code. A step or more at
    // the start of each frame after this, within a few milliseconds a frame, and not
    // before every shader is built (after the window's first frame).
    void prepareAhead() override;
    // Everything prepareAhead asked for is done.
    bool preparedAhead() const { return askedAhead_ && prepareStep_ >= prepareSteps(); }
    int programsBuilt() const { return scene_.programsBuilt(); }

    const FrameStats& stats() const { return stats_; }
    // Lines drawn in a corner over everything, clear of the buttons where one
    // corner is; empty draws none.
    void setOverlay(std::string text) { overlay_ = std::move(text); }
    // Where the last frame drew them (screen pixels, bottom-left origin).
    Rect overlayBox() const { return overlayBox_; }
    TextRenderer& text() { return text_; }
    // Samples per pixel of frames and pictures from now on (default 4, fewer where the
    // context has fewer); 1 draws them without multisampling.
    void setSamples(int samples) { samples_ = samples; }
    // Contact shadows under characters and props (on by default).
    void setContactShadows(bool on) { scene_.setContactShadows(on); }
    // The samples per pixel the last frame was drawn with (1: none).
    int frameSamples() const { return lastSamples_; }
    GpuCache& cache() { return cache_; }

private:
    void drawView(const Runtime& runtime, const CameraView& view, int width, int height, bool prepared = false);
    // Draws a view into its texture; false when the texture has no render target. With
    // `whenChanged` a picture the same as the one the texture holds is not drawn again.
    bool drawIntoTarget(const Runtime& runtime, const CameraView& view, bool whenChanged = false);
    // The multisampled buffers for a picture of this size, or null without multisampling.
    MultisampleTarget* pictureSamples(int width, int height, unsigned destination);
    void drawOverlay(Runtime& runtime, int width, int height);
    void meetBlur(unsigned framebuffer, int width, int height);
    // Steps of prepareAhead: the built-in pictures, the glyphs, the blur's picture, then
    // per target each program opaque and see-through and the quads with each kind of texture.
    static constexpr int quadTextures = 6;
    static constexpr int prepareStepsPerTarget = SceneRenderer::programVariants() * 2 + quadTextures * 2;
    static int prepareSteps() { return UiRenderer::builtinCount() + TextRenderer::aheadSteps() + 1 + prepareStepsPerTarget * 2; }
    void prepareSome(unsigned destination, int width, int height);
    void prepareStep(int step, int width, int height);

    GpuCache cache_;
    QuadBatch batch_;
    TextRenderer text_;
    SceneRenderer scene_;
    UiRenderer ui_;
    BlurPass blur_;
    RenderTarget sceneTarget_;
    MultisampleTarget frameTarget_;
    struct SizedSamples {
        int width, height;
        std::unique_ptr<MultisampleTarget> target;
    };
    std::vector<SizedSamples> pictureTargets_; // one per picture size: the shop's pictures share a few
    int samples_ = 4;
    int lastSamples_ = 1;
    std::vector<CameraView> views_;
    // What each camera texture holds (by texture id): the digest of its picture and the target it is in.
    struct Held {
        std::uint64_t digest = 0;
        const RenderTarget* target = nullptr;
        unsigned color = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<std::uint64_t, Held> held_;
    FrameStats stats_;
    std::string overlay_;
    std::vector<Button*> buttons_;
    std::vector<Rect> overlayButtons_;
    Rect overlayBox_;
    long long frames_ = 0;
    bool ready_ = false;
    bool everyShader_ = false; // init() has built them all, not only init(false) the first frame's
    bool blurMet_ = false;     // the blur has been drawn once (meetBlur)
    bool askedAhead_ = false;
    int prepareStep_ = 0; // the next step of prepareAhead
    struct Preparation;
    std::unique_ptr<Preparation> preparation_; // what its steps draw with and into
};

} // namespace limber

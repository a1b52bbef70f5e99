#include "platform/sdl/GlRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/DebugOverlay.h"
#include "platform/sdl/GpuMesh.h"
#include "platform/sdl/GpuTexture.h"

#include <algorithm>
#include <chrono>
#include "platform/sdl/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>

namespace limber {

namespace {
constexpr float blurThreshold = 0.004f;
const glm::vec4 noCameraColor{0.08f, 0.08f, 0.1f, 1.f};
} // namespace

namespace {
// A triangle with every attribute a mesh of the game has; deformed, with one bone and a
// blend shape that moves it.
Mesh warmUpMesh(bool deformed) {
    Mesh m;
    m.positions = {{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}};
    m.normals.assign(3, {0.f, 0.f, -1.f});
    m.uvs = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 0.f}};
    m.zones.assign(3, 0);
    m.indices = {0, 1, 2};
    if (deformed) {
        m.boneIndices.assign(3, glm::u16vec4(0));
        m.boneWeights.assign(3, {1.f, 0.f, 0.f, 0.f});
        m.bindPoses = {glm::mat4(1.f)};
        BlendShape shape;
        shape.name = "warm";
        shape.deltaPositions.assign(3, {0.f, 0.f, 0.1f});
        shape.deltaNormals.assign(3, {0.f, 0.1f, 0.f});
        m.blendShapes.push_back(shape);
    }
    return m;
}
} // namespace

struct GlRenderer::Preparation {
    MultisampleTarget samples;
    RenderTarget single;
    GpuMesh plain, deformed;
    GpuTexture texture, wide, tall, odd, glyphs;
};

GlRenderer::GlRenderer() : scene_(cache_, batch_), ui_(cache_, batch_, text_) { views_.reserve(8); }

GlRenderer::~GlRenderer() = default;

void GlRenderer::prepareAhead() { askedAhead_ = true; }

// One step: a built-in picture, a glyph, the blur's picture, or into the target it belongs
// to a program opaque or see-through or the quads with a kind of texture, with and without
// the depth test. The caller binds the frame's target after.
void GlRenderer::prepareStep(int step, int width, int height) {
    if (step < UiRenderer::builtinCount()) return ui_.prepareBuiltin(step);
    step -= UiRenderer::builtinCount();
    if (step < TextRenderer::aheadSteps()) {
        text_.prepareAhead(step);
        return;
    }
    step -= TextRenderer::aheadSteps();
    if (step == 0) {
        sceneTarget_.ensure(width, height, true);
        return;
    }
    --step;
    Preparation& p = *preparation_;
    const int target = step / prepareStepsPerTarget, within = step % prepareStepsPerTarget;
    if (target == 0) {
        if (!p.samples.framebuffer()) return;
        p.samples.bind();
    } else {
        p.single.bind();
    }
    const int programs = SceneRenderer::programVariants();
    if (within < programs * 2) {
        const int variant = within % programs;
        scene_.warmUp(variant, within >= programs, SceneRenderer::deforms(variant) ? p.deformed : p.plain, p.texture.id());
        return;
    }
    // The quads' code depends on the kind of texture they read too: mipmapped pictures
    // (icons, flags, sprites), the plain white one (shapes, shadows, markers, particles)
    // and a glyph sheet's single channel.
    const int quad = within - programs * 2;
    const bool depthTest = quad % 2 == 0;
    const unsigned textures[quadTextures] = {p.texture.id(), p.wide.id(), p.tall.id(), p.odd.id(), cache_.whiteTexture(), p.glyphs.id()};
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    batch_.begin(glm::mat4(1.f), nullptr);
    // Both of the batch's programs: the flat one and the general one.
    for (QuadMode mode : {QuadMode::Flat, QuadMode::Texture}) {
        batch_.rect({-1.f, -1.f}, {1.f, 1.f}, {0, 0, 1, 1}, {1.f, 1.f, 1.f, 0.5f}, mode, textures[quad / 2]);
        batch_.flush();
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::prepareSome(unsigned destination, int width, int height) {
    // Enough of a frame's time that the work is done within a loading wait, and
    // little enough that the loading panel's frames stay on time at 60 Hz.
    constexpr double budgetMs = 8.0;
    const auto start = std::chrono::steady_clock::now();
    if (!preparation_) {
        preparation_ = std::make_unique<Preparation>();
        Preparation& p = *preparation_;
        if (samples_ > 1) p.samples.ensure(16, 16, samples_, destination);
        p.single.ensure(16, 16, true);
        p.plain.upload(warmUpMesh(false));
        p.deformed.upload(warmUpMesh(true));
        // Mipmapped pictures of each kind of size: sides a power of two or not.
        p.texture.upload(Texture(2, 2, glm::vec4(1.f)));
        p.wide.upload(Texture(6, 4, glm::vec4(1.f)));
        p.tall.upload(Texture(4, 6, glm::vec4(1.f)));
        p.odd.upload(Texture(6, 6, glm::vec4(1.f)));
        const std::vector<unsigned char> far(16 * 16, 0);
        p.glyphs.uploadAlpha(16, 16, far.data());
    }
    while (prepareStep_ < prepareSteps()) {
        prepareStep(prepareStep_++, width, height);
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() > budgetMs) break;
    }
    text_.upload();
    if (prepareStep_ >= prepareSteps()) preparation_.reset();
}

bool GlRenderer::init(bool buildShaders) {
    if (!buildShaders) {
        ready_ = scene_.init(false);
        return ready_;
    }
    ready_ = batch_.init() && scene_.init() && blur_.init();
    everyShader_ = ready_;
    return ready_;
}

void GlRenderer::drawView(const Runtime& runtime, const CameraView& view, int width, int height, bool prepared) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    if (view.clear == CameraClear::Color) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (view.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    scene_.draw(runtime, view, stats_, prepared);
}

MultisampleTarget* GlRenderer::pictureSamples(int width, int height, unsigned destination) {
    if (samples_ < 2 || !everyShader_) return nullptr;
    auto it = std::find_if(pictureTargets_.begin(), pictureTargets_.end(),
                           [&](const SizedSamples& s) { return s.width == width && s.height == height; });
    if (it == pictureTargets_.end()) {
        pictureTargets_.push_back({width, height, std::make_unique<MultisampleTarget>()});
        it = std::prev(pictureTargets_.end());
    }
    return it->target->ensure(width, height, samples_, destination) ? it->target.get() : nullptr;
}

bool GlRenderer::drawIntoTarget(const Runtime& runtime, const CameraView& view, bool whenChanged) {
    RenderTarget* target = cache_.renderTarget(view.target);
    if (!target) return false;
    Held& held = held_[view.target->id()];
    // A preview stage changes only when its character moves, turns or changes clothes:
    // most frames it would draw the very picture the texture already holds.
    const std::uint64_t digest = whenChanged ? scene_.digest(runtime, view) : 0;
    const Held now{digest, target, target->colorTexture(), target->width(), target->height()};
    if (digest != 0 && held.digest == now.digest && held.target == now.target && held.color == now.color &&
        held.width == now.width && held.height == now.height)
        return true;
    held = now;
    // A view that keeps what the picture holds draws into it directly: the samples hold none of it.
    MultisampleTarget* samples =
        view.clear == CameraClear::Color ? pictureSamples(target->width(), target->height(), target->framebuffer()) : nullptr;
    if (samples) samples->bind();
    else target->bind();
    drawView(runtime, view, target->width(), target->height(), digest != 0);
    if (samples) samples->resolve(target->framebuffer());
    return true;
}

void GlRenderer::capture(const Runtime& runtime, const Camera& camera, const std::shared_ptr<Texture>& into) {
    if (!ready_ || !into) return;
    into->drawnByCamera = true;
    CameraView view = CameraView::of(camera);
    view.projection = camera.projectionMatrix(static_cast<float>(std::max(1, into->width())) /
                                              static_cast<float>(std::max(1, into->height())));
    view.target = into;
    drawIntoTarget(runtime, view);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A software renderer builds its code for a shader in each state at the first draw in
// it: the blur's, wide and narrow, meet it on the first frame after every shader is
// built (in a window, the entry scene's first frames) rather than on a blur level's
// first frame. A blur of nothing drawn into the frame's target, which the next frame drawn
// there covers: its first camera or the clear before it fills the whole frame.
void GlRenderer::meetBlur(unsigned framebuffer, int width, int height) {
    blurMet_ = true;
    // At the frame's size: the code is built for the sizes of the textures it reads too
    // (a power of two or not).
    if (!sceneTarget_.ensure(width, height, true)) return;
    sceneTarget_.bind();
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    FrameStats unseen; // not the frame's: it shows none of it
    for (float amount : {25.f, 10.f}) blur_.apply(sceneTarget_.colorTexture(), width, height, amount, framebuffer, unseen);
}

void GlRenderer::render(Runtime& runtime, unsigned framebuffer, int width, int height) {
    stats_ = {};
    if (!ready_) return;
    CameraView::collect(runtime, views_);
    // Cameras that draw into textures go first, so that the screen's views and the
    // UI show this frame's pictures; they are then out of the screen's list.
    size_t kept = 0;
    for (size_t i = 0; i < views_.size(); ++i) {
        if (views_[i].target) drawIntoTarget(runtime, views_[i], true);
        else views_[kept++] = views_[i];
    }
    views_.resize(kept);

    // The frame is drawn into the samples and resolved into `framebuffer` at the end.
    // Not before every shader is built (a window's first frame): the first resolve would
    // build one of the driver's own in front of that frame, on a software renderer for
    // longer than the window takes to open.
    const bool samples = samples_ > 1 && everyShader_ && frameTarget_.ensure(width, height, samples_, framebuffer);
    // Cameras that show no scene, only their clear colour (a loading screen's), leave no
    // edge for the samples to smooth: the UI softens its own. Such a frame is drawn straight
    // into `framebuffer`, with no samples to fill and resolve, which on a software renderer
    // at a phone's pixel ratio is most of its time.
    const bool showsScene =
        std::any_of(views_.begin(), views_.end(), [](const CameraView& v) { return v.cullingMask != 0; });
    const bool multisampled = samples && showsScene;
    lastSamples_ = multisampled ? frameTarget_.samples() : 1;
    const unsigned shown = framebuffer;
    if (multisampled) framebuffer = frameTarget_.framebuffer();
    // The blur is met where the frames that show it draw: in the samples.
    if (everyShader_ && !blurMet_) meetBlur(samples ? frameTarget_.framebuffer() : framebuffer, width, height);
    if (everyShader_ && askedAhead_ && prepareStep_ < prepareSteps()) prepareSome(shown, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    // The first camera usually clears everything itself; otherwise start from a known colour.
    if (views_.empty() || views_[0].clear != CameraClear::Color) {
        glClearColor(noCameraColor.r, noCameraColor.g, noCameraColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    int lastBlurred = -1;
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i].blurAmount > blurThreshold) lastBlurred = static_cast<int>(i);
    size_t first = 0;
    if (lastBlurred >= 0 && sceneTarget_.ensure(width, height, true)) {
        sceneTarget_.bind();
        glClearColor(noCameraColor.r, noCameraColor.g, noCameraColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int i = 0; i <= lastBlurred; ++i) drawView(runtime, views_[static_cast<size_t>(i)], width, height);
        blur_.apply(sceneTarget_.colorTexture(), width, height, views_[static_cast<size_t>(lastBlurred)].blurAmount, framebuffer, stats_);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        first = static_cast<size_t>(lastBlurred) + 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (size_t i = first; i < views_.size(); ++i) drawView(runtime, views_[i], width, height);

    glViewport(0, 0, width, height);
    ui_.draw(runtime, width, height, stats_);
    drawOverlay(runtime, width, height);
    if (multisampled) frameTarget_.resolve(shown);

    if (++frames_ % 300 == 0) {
        scene_.forgetUnusedMaterials(300);
        cache_.collect();
    }
}

void GlRenderer::drawOverlay(Runtime& runtime, int width, int height) {
    if (overlay_.empty()) return;
    overlayButtons_.clear();
    runtime.findObjectsOfType(buttons_);
    for (Button* button : buttons_)
        if (auto* rect = button->sceneObject().getComponent<RectTransform>(); rect && button->canClick())
            overlayButtons_.push_back(rect->screenRect());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    TextStyle style;
    style.face = FontFace::Mono;
    style.pixelSize = std::max(12, std::min(width, height) / 48);
    style.color = {1.f, 1.f, 1.f, 1.f};
    style.wrap = false;
    glm::vec2 size = text_.measure(overlay_, style, 0.f);
    float pad = static_cast<float>(style.pixelSize) * 0.5f;
    overlayBox_ = DebugOverlay::place(size + pad * 2.f, width, height, overlayButtons_);
    // The batch draws from the top-left corner down.
    glm::vec2 at{overlayBox_.x, static_cast<float>(height) - overlayBox_.y - overlayBox_.height};
    batch_.begin(glm::ortho(0.f, static_cast<float>(width), static_cast<float>(height), 0.f), nullptr);
    batch_.rect(at, at + overlayBox_.size(), {0, 0, 1, 1}, {0.f, 0.f, 0.f, 0.6f}, QuadMode::Flat, cache_.whiteTexture());
    text_.draw(batch_, overlay_, at + pad, size, style);
    batch_.flush();
}

} // namespace limber

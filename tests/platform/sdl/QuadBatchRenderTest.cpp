// The quad batch as drawn: a call of flat quads alone runs the batch's flat program, a call
// with any other mode the general one; both give the pixels the general program gives for
// the same quads. Skips without a GL context.
#include "platform/sdl/GpuTexture.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/Screenshot.h"
#include "tests/support/OffscreenFrames.h"

#include "platform/sdl/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber {
namespace {

constexpr int size = 64;
const glm::vec4 background{0.2f, 0.3f, 0.4f, 1.f};

class QuadBatchRender : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        ASSERT_TRUE(target.ensure(size, size, false));
        white.upload(Texture(1, 1, glm::vec4(1.f)));
    }

    struct Quad {
        glm::vec2 min, max;
        glm::vec4 color;
        QuadMode mode;
    };
    // Draws the quads over the background in pixel coordinates (y down), `flushEach` with a
    // call of its own for each, else all in one call.
    Texture draw(const std::vector<Quad>& quads, bool flushEach) {
        target.bind();
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        batch.begin(glm::ortho(0.f, float(size), float(size), 0.f), nullptr);
        for (const Quad& q : quads) {
            batch.rect(q.min, q.max, {0, 0, 1, 1}, q.color, q.mode, white.id());
            if (flushEach) batch.flush();
        }
        batch.flush();
        Texture t = Screenshot::read(target.framebuffer(), size, size);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return t;
    }
    static float largestDifference(const Texture& a, const Texture& b) {
        float most = 0.f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                glm::vec4 d = glm::abs(a.getPixel(x, y) - b.getPixel(x, y));
                most = std::max({most, d.r, d.g, d.b});
            }
        return most;
    }

    RenderTarget target;
    GpuTexture white;
    QuadBatch batch;
};

// A flat quad in a call of its own against the same quad drawn as the white picture times
// its colour, which the general program draws: the same pixels, see-through or not.
TEST_F(QuadBatchRender, AFlatCallGivesThePixelsOfTheGeneralProgram) {
    for (glm::vec4 color : {glm::vec4(0.9f, 0.5f, 0.1f, 1.f), glm::vec4(0.1f, 0.1f, 0.15f, 0.95f),
                            glm::vec4(1.f, 1.f, 1.f, 0.3f), glm::vec4(1.f, 0.f, 0.f, 0.001f)}) {
        Texture flat = draw({{{8, 8}, {56, 40}, color, QuadMode::Flat}}, true);
        Texture general = draw({{{8, 8}, {56, 40}, color, QuadMode::Texture}}, true);
        EXPECT_LE(largestDifference(flat, general), 1.5f / 255.f) << "alpha " << color.a;
        glm::vec3 expected = glm::mix(glm::vec3(background), glm::vec3(color), color.a);
        EXPECT_NEAR(flat.getPixel(32, 40).r, expected.r, 2.f / 255.f) << "alpha " << color.a;
        EXPECT_NEAR(flat.getPixel(32, 40).b, expected.b, 2.f / 255.f) << "alpha " << color.a;
    }
}

// A disc needs the general program: alone, after a flat call, or with a flat quad in its call,
// its square's corners stay open.
TEST_F(QuadBatchRender, ACallWithAShapeInItKeepsTheShape) {
    const Quad flat{{0, 0}, {16, 16}, {0.f, 1.f, 0.f, 1.f}, QuadMode::Flat};
    const Quad disc{{24, 24}, {56, 56}, {1.f, 0.f, 0.f, 1.f}, QuadMode::Disc};
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        bool flushEach;
    } cases[] = {
        {"disc alone", {disc}, true},
        {"after a flat call", {flat, disc}, true},
        {"in one call with a flat quad", {flat, disc}, false},
        {"before a flat quad in one call", {disc, flat}, false},
    };
    for (const Case& c : cases) {
        Texture t = draw(c.quads, c.flushEach);
        // Rows from the bottom: the disc's box spans x 24..56 and rows 8..40.
        EXPECT_GT(t.getPixel(40, 24).r, 0.9f) << c.name << ": the disc is drawn";
        EXPECT_LT(std::abs(t.getPixel(25, 9).r - background.r), 0.05f) << c.name << ": its corner stays open";
        EXPECT_LT(std::abs(t.getPixel(55, 39).r - background.r), 0.05f) << c.name;
        if (c.quads.size() > 1) {
            EXPECT_GT(t.getPixel(8, 56).g, 0.9f) << c.name << ": the flat quad is drawn";
        }
    }
}

} // namespace
} // namespace limber

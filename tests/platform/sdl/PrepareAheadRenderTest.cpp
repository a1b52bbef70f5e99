// Preparing ahead (a loading wait's frames): nothing is done before it is asked for,
// nor before every shader is built (a window's first frame); once done, a scene's
// first frame builds no program; and the frames drawn after it are the same as a
// renderer's that never prepared. Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/Screenshot.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace limber {
namespace {

constexpr int width = 160;
constexpr int height = 90;

class PrepareAhead : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        test::addMainCamera(world.runtime(), {0, 0, -5}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1.f});
        // A card of each shading kind, side by side, one of them textured: programs
        // that a renderer that prepared nothing builds on the first frame.
        const char* kinds[] = {"", "_SkinTone", "_ScleraColor", "_Color_1"};
        for (int i = 0; i < 4; ++i) {
            SceneObject* card = world->createObject("Card");
            card->transform().setPosition({-1.8f + 1.2f * static_cast<float>(i), 0, 0});
            auto* r = card->addComponent<MeshRenderer>();
            MeshShape shape;
            shape.kind = ShapeKind::Box;
            shape.size = {1.f, 1.f, 0.1f};
            r->setShape(shape);
            auto m = std::make_shared<Material>("Card");
            if (*kinds[i]) m->setColor(kinds[i], {0.9f, 0.6f, 0.5f, 1.f});
            else m->setColor({0.9f, 0.6f, 0.5f, 1.f});
            if (i == 0) m->setTexture("_MainTex", std::make_shared<Texture>(4, 4, glm::vec4(0.5f, 1.f, 0.5f, 1.f)));
            r->setSharedMaterial(m);
        }
        world->step();
        target.ensure(width, height, true);
    }

    Texture frame(GlRenderer& renderer) {
        renderer.render(world.runtime(), target.framebuffer(), width, height);
        return Screenshot::read(target.framebuffer(), width, height);
    }
    // Frames until the preparation is done; false when it never is.
    bool prepareFully(GlRenderer& renderer) {
        for (int i = 0; i < 2000 && !renderer.preparedAhead(); ++i) frame(renderer);
        return renderer.preparedAhead();
    }

    test::TestWorld world;
    RenderTarget target;
};

TEST_F(PrepareAhead, WaitsToBeAskedAndForEveryShader) {
    GlRenderer idle, asked;
    ASSERT_TRUE(idle.init(false));
    ASSERT_TRUE(asked.init(false));
    asked.prepareAhead();
    // Frames of a window before every shader is built: only what they draw is built, asked or not.
    for (int i = 0; i < 30; ++i) {
        frame(idle);
        frame(asked);
    }
    EXPECT_EQ(asked.programsBuilt(), idle.programsBuilt());
    EXPECT_FALSE(asked.preparedAhead());
    ASSERT_TRUE(idle.init());
    ASSERT_TRUE(asked.init());
    for (int i = 0; i < 30; ++i) frame(idle);
    EXPECT_FALSE(idle.preparedAhead());
    EXPECT_LT(idle.programsBuilt(), SceneRenderer::programVariants() / 2);
    ASSERT_TRUE(prepareFully(asked));
    EXPECT_EQ(asked.programsBuilt(), SceneRenderer::programVariants());
}

TEST_F(PrepareAhead, AScenesFirstFrameBuildsNoProgramAndLooksTheSame) {
    GlRenderer plain, prepared;
    ASSERT_TRUE(plain.init());
    ASSERT_TRUE(prepared.init());
    prepared.prepareAhead();
    // The preparation runs in frames of another scene: the card scene is new to it.
    test::TestWorld empty;
    Screen::of(empty.runtime()).setSize(width, height);
    for (int i = 0; i < 2000 && !prepared.preparedAhead(); ++i) prepared.render(empty.runtime(), target.framebuffer(), width, height);
    ASSERT_TRUE(prepared.preparedAhead());

    const int before = prepared.programsBuilt(), plainBefore = plain.programsBuilt();
    Texture a = frame(plain);
    Texture b = frame(prepared);
    EXPECT_GE(plain.programsBuilt() - plainBefore, 3) << "the cards need programs a bare start does not build";
    EXPECT_EQ(prepared.programsBuilt(), before);
    int differ = 0, cards = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (glm::length(a.getPixel(x, y) - b.getPixel(x, y)) > 1.5f / 255.f) ++differ;
            if (glm::length(a.getPixel(x, y) - glm::vec4(0.2f, 0.3f, 0.4f, 1.f)) > 0.1f) ++cards;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(cards, width * height / 20) << "the cards are drawn";
}

} // namespace
} // namespace limber

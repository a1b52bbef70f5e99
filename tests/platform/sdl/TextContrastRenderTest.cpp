// Every text on the game's screens reads against what is drawn right around
// its letters (an outline, a backing, or the picture behind): the contrast of
// the text's colour with the pixels just outside its glyphs is at least 4.5:1,
// the level asked of normal text. Measured on rendered frames, in landscape
// and portrait. Skips without a GL context.
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/OffscreenFrames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace limber {
namespace {

struct Measure {
    int corePixels = 0;
    double lowContrast = 0; // the contrast that 80 % of the pixels around the glyphs reach
};

// Glyph cores are the pixels in the text's box drawn in the text's own colour;
// what is behind the text is read three pixels outside them, past the glyphs'
// soft edges.
Measure measure(const Texture& frame, const Rect& box, glm::vec3 color) {
    const int w = frame.width(), h = frame.height();
    const int x0 = std::max(0, static_cast<int>(box.x) - 4), x1 = std::min(w, static_cast<int>(box.x + box.width) + 4);
    const int y0 = std::max(0, static_cast<int>(box.y) - 4), y1 = std::min(h, static_cast<int>(box.y + box.height) + 4);
    auto px = [&](int x, int y) { return glm::vec3(frame.getPixel(x, y)); };
    std::vector<char> core(static_cast<size_t>(w * h), 0);
    Measure m;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (glm::length(px(x, y) - color) < 0.05f) {
                core[static_cast<size_t>(y * w + x)] = 1;
                ++m.corePixels;
            }
    auto isCore = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && core[static_cast<size_t>(y * w + x)]; };
    std::vector<double> ring;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!isCore(x, y)) continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + 3 * dx, ny = y + 3 * dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                if (isCore(x + dx, y + dy) || isCore(x + 2 * dx, y + 2 * dy) || isCore(nx, ny)) continue;
                ring.push_back(test::contrast(color, px(nx, ny)));
            }
        }
    if (ring.empty()) return m;
    std::sort(ring.begin(), ring.end());
    m.lowContrast = ring[ring.size() / 5];
    return m;
}

class TextContrast : public test::OffscreenSuite<::testing::TestWithParam<bool>> {
protected:
    void setUpScene() override {
        portrait = GetParam();
        width = portrait ? 720 : 1280;
        height = portrait ? 1280 : 720;
        Screen::of(world.runtime()).setSize(width, height);
    }

    // Checks every visible text of the frame; returns how many were measured.
    int checkScreen(const std::string& label) {
        world->step();
        Texture frame = test::renderFrame(offscreen(), world.runtime(), width, height, label + (portrait ? "_portrait" : ""));
        int measured = 0;
        for (Text* t : world->findObjectsOfType<Text>()) {
            if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.99f) continue;
            RectTransform* rt = t->rectTransform();
            if (!rt) continue;
            Rect box = rt->screenRect();
            if (box.x + box.width < 0 || box.y + box.height < 0 || box.x > width || box.y > height) continue;
            Measure m = measure(frame, box, glm::vec3(t->color));
            // A text whose letters are hidden under something else has no cores to read.
            if (m.corePixels < 30) continue;
            ++measured;
            EXPECT_GE(m.lowContrast, 4.5) << label << ": \"" << t->text << "\" at " << t->sceneObject().path();
        }
        return measured;
    }

    test::GameWorld world;
    bool portrait = false;
    int width = 1280, height = 720;
};

TEST_P(TextContrast, ConsentPanel) {
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.2);
    EXPECT_GE(checkScreen("contrast_consent"), 3);
}

TEST_P(TextContrast, LevelScreens) {
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    world->runFor(1.0);
    ASSERT_TRUE(instanceOf<UiManager>());
    EXPECT_GE(checkScreen("contrast_level"), 4) << "level, objective, timer and button captions";
    instanceOf<UiManager>()->OnClickSettingBtn();
    world->runFrames(3);
    EXPECT_GE(checkScreen("contrast_settings"), 3);
    instanceOf<UiManager>()->OnCloseSettingBtn();
    instanceOf<UiManager>()->OnLevelFail();
    world->runFor(0.5);
    EXPECT_GE(checkScreen("contrast_fail"), 3);
}

TEST_P(TextContrast, CompletePanel) {
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    world->runFor(1.0);
    ASSERT_TRUE(instanceOf<UiManager>());
    instanceOf<UiManager>()->OnLevelComplete();
    world->runFor(2.0);
    EXPECT_GE(checkScreen("contrast_complete"), 3);
}

TEST_P(TextContrast, LevelControls) {
    for (const char* level : {"Level2", "Level3"}) { // the squat counter and the squat and kick buttons
        ASSERT_TRUE(world->loadSceneNow(level));
        world->runFor(1.0);
        EXPECT_GE(checkScreen(std::string("contrast_") + level), 5) << level;
    }
}

TEST_P(TextContrast, MainMenu) {
    ASSERT_TRUE(world->loadSceneNow("MainMenu"));
    world->runFor(0.5);
    EXPECT_GE(checkScreen("contrast_menu"), 3) << "the title and both button captions";
}

INSTANTIATE_TEST_SUITE_P(Orientations, TextContrast, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Portrait" : "Landscape"; });

} // namespace
} // namespace limber

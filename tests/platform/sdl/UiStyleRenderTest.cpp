// The look of buttons and labels as drawn: rounded corners, a raised face that
// sinks with its icon while pressed, outlined text. Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/OffscreenFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace limber {
namespace {

constexpr int width = 640;
constexpr int height = 360;

// Each test builds a few UI objects on one canvas, draws them into an offscreen frame and compares
// single pixels or counts of pixels with the colours expected there.
class UiStyleRender : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        SceneObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->backgroundColor = background;
        canvas = test::makeCanvas(world.runtime());
        // Keeps one canvas unit at one pixel, so the numbers that place a box also tell which
        // pixels to read.
        canvas->getComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    Texture frame(const char* label) { return test::renderFrame(offscreen(), world.runtime(), width, height, label); }
    static glm::vec3 at(const Texture& t, int x, int y) { return glm::vec3(t.getPixel(x, y)); }
    // The tolerance is on the distance across all three channels together: greys 0.03 apart are
    // 0.052 away and match, greys 0.04 apart are 0.069 away and do not.
    static bool near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 0.06f; }
    // The lowest row (y up) in a column range that shows this colour.
    static int lowestRow(const Texture& t, int x0, int x1, glm::vec3 color) {
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                if (near(at(t, x, y), color)) return y;
        // No pixel of that colour. The row is then -1, which also makes the 7 pixel difference in
        // the pressed button's test fail when the icon is missing from either frame.
        return -1;
    }

    const glm::vec4 background{0.1f, 0.1f, 0.1f, 1.f};
    test::TestWorld world;
    SceneObject* canvas = nullptr;
};

TEST_F(UiStyleRender, RoundedImageLeavesItsCornersOpen) {
    Image* image = test::makeImage(world.runtime(), canvas, "Button", {320, 180}, {200, 100});
    image->color = {0.8f, 0.2f, 0.2f, 1.f};
    // The lower left corner curves round (250, 160), 30 in from both sides. The probe at (222,
    // 132) is about 39.6 from that point and so outside the curve, while (232, 142) is about 25.5
    // from it and inside.
    image->cornerRadius = 30.f;
    Texture t = frame("rounded");
    glm::vec3 red{0.8f, 0.2f, 0.2f};
    // The box spans x 220..420, y 130..230.
    EXPECT_TRUE(near(at(t, 222, 132), glm::vec3(background))) << "the corner is cut";
    EXPECT_TRUE(near(at(t, 418, 228), glm::vec3(background)));
    EXPECT_TRUE(near(at(t, 320, 180), red)) << "the middle is filled";
    EXPECT_TRUE(near(at(t, 222, 180), red)) << "the straight edges reach the box";
    EXPECT_TRUE(near(at(t, 320, 228), red));
    EXPECT_TRUE(near(at(t, 232, 142), red)) << "inside the curve of the corner";
}

TEST_F(UiStyleRender, RaisedButtonSinksWithItsIconWhilePressed) {
    Button* button = test::makeButton(world.runtime(), canvas, "Button", {320, 180}, {200, 100});
    auto* face = button->sceneObject().getComponent<Image>();
    face->color = {0.2f, 0.4f, 0.8f, 1.f};
    face->cornerRadius = 20.f;
    face->bevel = 10.f;
    Image* icon = test::makeImage(world.runtime(), &button->sceneObject(), "Icon", {100, 50}, {40, 40});
    icon->color = {1.f, 1.f, 1.f, 1.f};
    // The icon covers the middle of the button, where the press lands, so it must let the pointer
    // through to the button.
    icon->raycastTarget = false;

    Texture up = frame("raised_up");
    // The box starts at y 130 and the bevel takes its lowest 10 rows, so row 134 shows the
    // darkened edge and row 150 the face.
    glm::vec3 edge = glm::vec3(face->color) * 0.62f;
    EXPECT_TRUE(near(at(up, 320, 134), edge)) << "the darker edge shows below the face";
    EXPECT_TRUE(near(at(up, 320, 150), glm::vec3(face->color)));
    int iconUp = lowestRow(up, 310, 330, glm::vec3(1.f));

    UiSystem::of(world.runtime()).pointerDown(0, {320.f, 180.f});
    ASSERT_TRUE(button->pressed());
    Texture down = frame("raised_down");
    int iconDown = lowestRow(down, 310, 330, glm::vec3(1.f));
    // The icon sinks by 7 of the bevel's 10 pixels, so part of the edge still shows under a
    // pressed face.
    EXPECT_EQ(iconUp - iconDown, 7) << "the icon goes down with the face";
    EXPECT_FALSE(near(at(down, 320, 230), glm::vec3(face->color) * 0.9f)) << "the face's top comes down too";
    UiSystem::of(world.runtime()).pointerUp(0, {320.f, 180.f});
    Texture again = frame("raised_again");
    EXPECT_EQ(lowestRow(again, 310, 330, glm::vec3(1.f)), iconUp) << "and comes back up when released";
}

TEST_F(UiStyleRender, OutlinedTextReadsOnItsOwnColour) {
    Image* panel = test::makeImage(world.runtime(), canvas, "Panel", {320, 180}, {600, 200});
    panel->color = {1.f, 1.f, 1.f, 1.f};
    Text* text = test::makeBox(world.runtime(), canvas, "Label", {320, 180}, {600, 200})->addComponent<Text>();
    text->text = "Level 12";
    text->fontSize = 60;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = {1.f, 1.f, 1.f, 1.f};
    // Counts the pixels close to black inside the panel. The scene's background, a grey of 0.1, is
    // about 0.17 away from black and would not count either.
    auto darkPixels = [&](const Texture& t) {
        int n = 0;
        for (int y = 80; y < 280; ++y)
            for (int x = 20; x < 620; ++x) n += near(at(t, x, y), glm::vec3(0.f));
        return n;
    };
    EXPECT_EQ(darkPixels(frame("text_plain")), 0) << "white on white: nothing shows";
    text->outlineWidth = 3.f;
    text->outlineColor = {0.f, 0.f, 0.f, 1.f};
    EXPECT_GT(darkPixels(frame("text_outlined")), 1500) << "the outline draws the letters";
    // The outline's own colour stays opaque here. Only the text's alpha changes, and it has to
    // take the outline with it.
    text->color.a = 0.f;
    EXPECT_EQ(darkPixels(frame("text_hidden")), 0) << "a hidden text hides its outline too";
}

// A text fading in or out (its colour's alpha) fades its letters and its outline as one:
// the letters do not show the outline through them.
TEST_F(UiStyleRender, FadingTextFadesItsLettersAndOutlineTogether) {
    Image* panel = test::makeImage(world.runtime(), canvas, "Panel", {320, 180}, {600, 300});
    panel->color = {0.5f, 0.5f, 0.5f, 1.f};
    Text* text = test::makeBox(world.runtime(), canvas, "Label", {320, 180}, {600, 300})->addComponent<Text>();
    text->text = "HOME";
    text->fontSize = 90;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = {1.f, 1.f, 1.f, 1.f};
    text->outlineWidth = 4.f;
    text->outlineColor = {0.f, 0.f, 0.f, 1.f};
    // The opaque frame tells which pixels are pure letter and which pure outline. Blended edge
    // pixels and the grey panel fall in neither group and are not checked. Every colour here is a
    // grey, so the green channel is enough.
    Texture opaque = frame("text_opaque");
    text->color.a = 0.5f;
    Texture faded = frame("text_faded");
    int letters = 0, outline = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float was = at(opaque, x, y).g, now = at(faded, x, y).g;
            if (was > 0.99f) {
                ++letters;
                // Half white over the panel is 0.5 * 1 + 0.5 * 0.5 = 0.75. Were the outline
                // blended first and the letter over it, the panel would drop to 0.25 and the
                // letter reach only 0.625, outside the tolerance.
                EXPECT_NEAR(now, 0.75f, 0.03f) << "a letter's pixel at " << x << "," << y << " is half white over the panel";
            } else if (was < 0.01f) {
                ++outline;
                EXPECT_NEAR(now, 0.25f, 0.03f) << "an outline pixel at " << x << "," << y << " is half black over the panel";
            }
            // Stops at the first wrong pixel, as a broken fade would otherwise report thousands.
            if (::testing::Test::HasFailure()) return;
        }
    // Without these counts the loop would also pass on a frame with no text in it.
    EXPECT_GT(letters, 2000);
    EXPECT_GT(outline, 1000);
}

// Scan across the middle of a capital I (a plain upright bar) drawn white, maybe with a
// black outline, over grey: the widths of the outline's band and of the bar, each measured
// between the half-way marks of its edges, and the most pixels an edge takes to go from
// one flat colour to the next.
struct StemScan {
    float outline = 0, stem = 0;
    int widestEdge = 0;
};

// Sorts the row's pixels into runs of one kind, then turns the runs into widths.
StemScan scanStem(const Texture& t, int y) {
    // Runs of flat grey (0), black (1), white (2) and the edges between them (3).
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < t.width(); ++x) {
        float g = t.getPixel(x, y).g;
        int kind = std::abs(g - 0.5f) < 0.05f ? 0 : g < 0.05f ? 1 : g > 0.95f ? 2 : 3;
        if (runs.empty() || runs.back().first != kind) runs.push_back({kind, 0});
        ++runs.back().second;
    }
    StemScan s;
    for (size_t i = 0; i < runs.size(); ++i) {
        auto [kind, n] = runs[i];
        if (kind == 3) s.widestEdge = std::max(s.widestEdge, n);
        if (kind != 1 && kind != 2) continue;
        float w = static_cast<float>(n);
        // An edge pixel is shared between its two neighbours: one edge pixel, four black ones and
        // another edge pixel measure 1/2 + 4 + 1/2 = 5.
        if (i > 0 && runs[i - 1].first == 3) w += runs[i - 1].second * 0.5f;
        if (i + 1 < runs.size() && runs[i + 1].first == 3) w += runs[i + 1].second * 0.5f;
        // Once some white has been seen, black bands are ignored, so the band after the bar does
        // not replace the one before it. Without an outline the value stays 0.
        if (kind == 2) s.stem += w;
        else if (s.stem == 0.f) s.outline = w; // the band before the bar
    }
    return s;
}

TEST_F(UiStyleRender, OutlinesAreAsWideAsAskedAndEdgesStayCrispAtEverySize) {
    Image* panel = test::makeImage(world.runtime(), canvas, "Panel", {320, 180}, {640, 360});
    panel->color = {0.5f, 0.5f, 0.5f, 1.f};
    Text* text = test::makeBox(world.runtime(), canvas, "Label", {320, 180}, {600, 340})->addComponent<Text>();
    text->text = "I";
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = {1.f, 1.f, 1.f, 1.f};
    text->outlineColor = {0.f, 0.f, 0.f, 1.f};
    struct Case {
        int size;
        float outline;
    };
    // Each sheet, and text scaled down from it and up from it by three.
    const Case cases[] = {{30, 3.f}, {60, 5.f}, {104, 5.f}, {200, 8.f}, {200, 3.f}};
    for (const Case& c : cases) {
        text->fontSize = c.size;
        text->outlineWidth = 0.f;
        // The letter without an outline is the reference for the bar's width at this size. The
        // text is centred, so the middle row of the frame crosses the bar.
        const StemScan plain = scanStem(frame("stem_plain"), height / 2);
        text->outlineWidth = c.outline;
        const StemScan outlined = scanStem(frame("stem_outlined"), height / 2);
        std::string at = "at " + std::to_string(c.size) + " px with " + std::to_string(c.outline) + " px";
        EXPECT_NEAR(outlined.outline, c.outline, 1.f) << at;
        EXPECT_NEAR(outlined.stem, plain.stem, 1.f) << at << ": the outline leaves the letter as wide as it was";
        EXPECT_LE(outlined.widestEdge, 2) << at << ": an edge takes at most two pixels";
        EXPECT_LE(plain.widestEdge, 2) << at;
        // Rules out an empty frame, where both widths would be 0 and agree. At 30 px the bar must
        // be wider than 2 px, at 200 px wider than 13.3.
        EXPECT_GT(plain.stem, static_cast<float>(c.size) / 15.f) << at;
    }
}

// The countdown pulses by scaling its label: the glyphs grow with it.
TEST_F(UiStyleRender, TextGrowsWithItsTransformsScale) {
    Text* text = test::makeBox(world.runtime(), canvas, "Timer", {320, 180}, {300, 120})->addComponent<Text>();
    text->text = "00:09";
    text->fontSize = 50;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = {1.f, 1.f, 1.f, 1.f};
    // Distance from the first to the last column with a white pixel. With no white at all it is -1
    // - 640 = -641, which the check before the division catches.
    auto inkWidth = [&](const Texture& t) {
        int lo = width, hi = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (near(at(t, x, y), glm::vec3(1.f))) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return hi - lo;
    };
    const int plain = inkWidth(frame("text_scale_1"));
    text->transform().setLocalScale(glm::vec3(1.5f));
    const int grown = inkWidth(frame("text_scale_1_5"));
    ASSERT_GT(plain, 50);
    // A width of 120, for example, would have to grow to between 166 and 194 pixels.
    EXPECT_NEAR(static_cast<float>(grown) / static_cast<float>(plain), 1.5f, 0.12f);
}

} // namespace
} // namespace limber

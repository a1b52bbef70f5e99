// The engine-drawn icons: each one a distinct, anti-aliased shape, with the
// features a player recognises it by where they belong.
#include "engine/ui/IconShapes.h"

#include <gtest/gtest.h>
#include <set>

namespace limber {
namespace {

// Icons are square; the pixel limits in the tests below are derived from this side length, so they
// move with it.
constexpr int size = 96;

// Alpha at a point of the icon's square, -1..1 on both axes, y up.
float alphaAt(const Texture& t, float x, float y) {
    // Maps -1..1 to 0..96: 0 falls on pixel 48, and 1 would fall on 96, one past the end, which
    // the minimum below pulls back to 95. There is no lower clamp, so x and y must not go below
    // -1.
    int px = static_cast<int>((x + 1.f) * 0.5f * static_cast<float>(size));
    int py = static_cast<int>((y + 1.f) * 0.5f * static_cast<float>(size));
    return t.getPixel(std::min(px, size - 1), std::min(py, size - 1)).a;
}

TEST(IconShapes, EveryIconIsADistinctAntiAliasedShape) {
    // Holds the raw pixel bytes of the icons seen so far; an insert that fails means two names
    // gave exactly the same picture.
    std::set<std::vector<std::uint8_t>> seen;
    for (const std::string& name : icons::names()) {
        auto t = icons::make(name, size);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->width(), size);
        EXPECT_EQ(t->name, name);
        int solid = 0, partial = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float a = t->getPixel(x, y).a;
                // Comparisons add 0 or 1, so each pixel counts as solid, as partial, or as neither
                // when it is nearly clear.
                solid += a > 0.99f;
                partial += a > 0.01f && a <= 0.99f;
            }
        float covered = static_cast<float>(solid) / (size * size);
        // Of 9216 pixels, more than 737 and fewer than 7373 must be solid.
        EXPECT_GT(covered, 0.08f) << name << " is visible";
        EXPECT_LT(covered, 0.8f) << name << " is a shape, not a square";
        // More than 96 in-between pixels are required, one side's worth; a hard-edged picture
        // would have none.
        EXPECT_GT(partial, size) << name << " has smooth edges";
        EXPECT_TRUE(seen.insert(t->pixels()).second) << name << " looks like another icon";
    }
}

TEST(IconShapes, FeaturesSitWhereTheyAreRecognisedBy) {
    struct Case {
        const char* icon;
        float x, y;
        bool filled;
        const char* what;
    };
    // Filled and empty points work in pairs. The gear's tooth at (0, 0.82) and its gap at (0.72,
    // 0.3) lie at nearly the same distance from the centre, 0.82 and 0.78, so a plain disc fails
    // one of them. The two speakers are sampled at the same point with opposite answers.
    const Case cases[] = {
        {"IconGear", 0.f, 0.f, false, "the hole in the middle"},
        {"IconGear", 0.4f, 0.f, true, "the wheel"},
        {"IconGear", 0.f, 0.82f, true, "a tooth at the top"},
        {"IconGear", 0.72f, 0.3f, false, "the gap between teeth"},
        {"IconRestart", -0.55f, 0.f, true, "the arc on the left"},
        {"IconRestart", 0.f, -0.55f, true, "the arc at the bottom"},
        {"IconRestart", 0.f, 0.f, false, "the open middle"},
        {"IconRestart", -0.17f, 0.52f, false, "the gap at the top"},
        {"IconHome", 0.f, 0.6f, true, "the roof"},
        {"IconHome", 0.f, -0.6f, false, "the door"},
        {"IconHome", -0.4f, -0.5f, true, "the wall"},
        {"IconClose", 0.f, 0.f, true, "the crossing"},
        {"IconClose", 0.f, 0.6f, false, "between the arms"},
        {"IconBag", 0.f, -0.3f, true, "the bag"},
        {"IconBag", 0.f, 0.45f, false, "inside the handle"},
        {"IconBag", 0.f, 0.6f, true, "the handle"},
        {"IconSkip", 0.68f, 0.f, true, "the bar"},
        {"IconSpeaker", 0.38f, 0.f, true, "the first wave"},
        {"IconSpeakerOff", 0.38f, 0.f, false, "no waves when off"},
        {"IconMusicOff", 0.f, 0.f, true, "the strike"},
        {"IconMusic", -0.44f, -0.52f, true, "a note head"},
        {"IconShirt", 0.f, -0.3f, true, "the body"},
        {"IconShirt", -0.75f, 0.3f, true, "a sleeve"},
        {"IconShirt", 0.f, 0.66f, false, "the neck"},
        {"IconShirt", -0.7f, -0.4f, false, "under the sleeve"},
        {"IconPerson", 0.f, 0.38f, true, "the head"},
        {"IconPerson", 0.f, -0.4f, true, "the shoulders"},
        {"IconPerson", 0.f, 0.02f, false, "the neck's gap"},
        {"IconFlag", -0.6f, -0.6f, true, "the pole"},
        {"IconFlag", 0.2f, 0.4f, true, "the cloth"},
        {"IconFlag", 0.2f, -0.5f, false, "under the cloth"},
        {"Coin", 0.f, 0.f, true, "the face"},
        {"Coin", 0.97f, 0.97f, false, "round, not square"},
    };
    for (const Case& c : cases) {
        auto t = icons::make(c.icon, size);
        ASSERT_TRUE(t) << c.icon;
        float a = alphaAt(*t, c.x, c.y);
        // The limits leave a band from 0.1 to 0.9 that fails either way, so a sample point must
        // stay clear of the soft edges. When a shape changes, its points may have to move with it.
        if (c.filled) EXPECT_GT(a, 0.9f) << c.icon << ": " << c.what;
        else EXPECT_LT(a, 0.1f) << c.icon << ": " << c.what;
    }
}

TEST(IconShapes, CoinIsGoldWithADarkerRim) {
    auto t = icons::make("Coin", size);
    ASSERT_TRUE(t);
    // Both samples are on the middle row, to the right of the centre: the face at pixel 48 + 19 =
    // 67 and the rim at 48 + 43 = 91, about 0.4 and 0.9 of the way to the edge.
    glm::vec4 face = t->getPixel(size / 2 + size / 5, size / 2), rim = t->getPixel(size / 2 + size * 45 / 100, size / 2);
    EXPECT_GT(face.r, face.b + 0.5f) << "gold, not grey";
    EXPECT_GT(face.g, face.b + 0.3f);
    EXPECT_LT(rim.r + rim.g, face.r + face.g - 0.2f) << "the rim is darker than the face";
}

TEST(IconShapes, UnknownNamesAndEmptySizesMakeNothing) {
    EXPECT_FALSE(icons::make("IconNope", size));
    EXPECT_FALSE(icons::make("", size));
    // The name is a known one, so it is the zero size alone that gives a null result.
    EXPECT_FALSE(icons::make("IconGear", 0));
}

} // namespace
} // namespace limber

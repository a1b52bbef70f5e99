// The CPU-made mipmap: the level sizes OpenGL expects, and each texel the mean of
// the ones it covers, beside odd edges too.
#include "platform/sdl/MipChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber {
namespace {

std::string sizes(const MipChain& chain) {
    std::string s;
    for (const MipLevel& l : chain.levels()) s += std::to_string(l.width) + "x" + std::to_string(l.height) + " ";
    return s;
}

TEST(MipChain, LevelsHalveDownToOneTexel) {
    struct Case {
        int width, height;
        const char* levels;
    } cases[] = {
        {1, 1, ""},
        {2, 2, "1x1 "},
        {128, 128, "64x64 32x32 16x16 8x8 4x4 2x2 1x1 "},
        {96, 64, "48x32 24x16 12x8 6x4 3x2 1x1 "},
        {5, 1, "2x1 1x1 "},
        {1, 4, "1x2 1x1 "},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(c.width * c.height * 4), 7);
        MipChain chain;
        chain.build(c.width, c.height, pixels.data());
        EXPECT_EQ(sizes(chain), c.levels) << c.width << "x" << c.height;
        for (const MipLevel& l : chain.levels()) EXPECT_EQ(chain.pixels(l)[0], 7) << c.width << "x" << c.height;
    }
}

TEST(MipChain, EachTexelIsTheMeanOfWhatItCovers) {
    // A row of three: the one texel of the next level takes all three in, not two.
    const std::vector<std::uint8_t> row = {0, 10, 20, 255, 30, 40, 50, 255, 90, 100, 110, 0};
    MipChain chain;
    chain.build(3, 1, row.data());
    ASSERT_EQ(chain.levels().size(), 1u);
    const std::uint8_t* t = chain.pixels(chain.levels()[0]);
    EXPECT_EQ(t[0], 40);
    EXPECT_EQ(t[1], 50);
    EXPECT_EQ(t[2], 60);
    EXPECT_EQ(t[3], 170);

    // A 4x2 block: left and right halves averaged apart, then together.
    std::vector<std::uint8_t> block(4 * 2 * 4, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) block[static_cast<size_t>((y * 4 + x) * 4)] = static_cast<std::uint8_t>(x < 2 ? 100 : 201);
    chain.build(4, 2, block.data());
    ASSERT_EQ(chain.levels().size(), 2u);
    EXPECT_EQ(chain.pixels(chain.levels()[0])[0], 100);
    EXPECT_EQ(chain.pixels(chain.levels()[0])[4], 201);
    EXPECT_EQ(chain.pixels(chain.levels()[1])[0], 151); // 150.5, rounded
}

} // namespace
} // namespace limber

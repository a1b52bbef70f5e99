#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextRenderer.h"

#include "tests/support/EnvOverride.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(FontLocator, OwnFolderComesFirstAndMissingFontsAreEmpty) {
    test::TempDir dir;
    std::ofstream(dir.path() / "DejaVuSans.ttf") << "not really a font";
    test::EnvOverride env("LIMBER_FONT_DIR", dir.path().c_str());
    EXPECT_EQ(FontLocator::find("DejaVuSans.ttf"), dir.path() / "DejaVuSans.ttf");
    EXPECT_TRUE(FontLocator::find("NoSuchFont-Regular.ttf").empty());
}

TEST(Utf8, CodepointsAndMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},  // été
        {"\xE2\x82\xAC", {0x20AC}},                 // euro sign
        {"\xF0\x9F\x98\x80", {0x1F600}},            // outside the atlas, still decoded
        {"\xC3", {0xFFFD}},                         // cut short
        {"\xFFx", {0xFFFD, 'x'}},                   // not a lead byte
        {"\xE2\x28\xA1", {0xFFFD, 0x28, 0xFFFD}},   // bad continuation kept as its own character, then a stray one
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> out;
        for (size_t i = 0; i < c.text.size();) out.push_back(nextCodepoint(c.text, i));
        EXPECT_EQ(out, c.codepoints) << c.text;
    }
}

} // namespace
} // namespace limber

/*
 * Checks how a text of the form file@seconds is read into an entry, and how a schedule gives out
 * its file names as the time passed to it grows, each name once.
 */
#include "platform/sdl/ScreenshotSchedule.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(ScreenshotSchedule, ParsesFileAtTime) {
    struct Case {
        const char* text;
        bool ok;
        const char* file;
        double time;
    };
    const Case cases[] = {
        {"a.png@1.5", true, "a.png", 1.5},
        {"shots/b@c.png@11", true, "shots/b@c.png", 11.0}, // the last "@" separates the time
        {"c.png@0", true, "c.png", 0.0},
        {"c.png", false, "", 0},
        {"@3", false, "", 0},
        {"c.png@", false, "", 0},
        {"c.png@-1", false, "", 0},
        {"c.png@2s", false, "", 0},
        {"c.png@nan", false, "", 0},
    };
    for (const Case& c : cases) {
        auto r = ScreenshotSchedule::parse(c.text);
        EXPECT_EQ(r.has_value(), c.ok) << c.text;
        if (r && c.ok) {
            EXPECT_EQ(r->file, c.file);
            EXPECT_DOUBLE_EQ(r->time, c.time);
        }
    }
}

TEST(ScreenshotSchedule, EachIsDueOnceFromTheFirstFrameAtItsTime) {
    ScreenshotSchedule s;
    s.add({"late.png", 2.0});
    s.add({"a.png", 0.5});
    s.add({"b.png", 0.5});
    EXPECT_TRUE(s.due(0.4).empty());
    // 30 steps of 1/60 s fall a hair short of 0.5.
    double t = 0;
    for (int i = 0; i < 30; ++i) t += 1.0 / 60.0;
    // Entries that share a time come out in the order they were added. late.png was added first
    // and is still held back.
    EXPECT_EQ(s.due(t), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(s.due(1.0).empty());
    // The time jumps from 1.0 to 5.0 without landing on 2.0, and the entry must still come out.
    EXPECT_EQ(s.due(5.0), (std::vector<std::string>{"late.png"}));
    EXPECT_TRUE(s.pending().empty());
}

} // namespace
} // namespace limber

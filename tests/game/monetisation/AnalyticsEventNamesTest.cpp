/*
 * Pins the exact analytics event names, including their uneven use of spaces and underscores,
 * because a changed name would be counted by the service as a different event.
 */
#include "game/monetisation/AnalyticsEventNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace limber {
namespace {

namespace names = AnalyticsEventNames;

// The index is padded to two digits but never cut: 8 gives "09" and 99 gives "100". For INT_MAX
// the sum must be made in a wider type, as adding 1 to an int would overflow.
TEST(AnalyticsEventNames, LevelNumberIsTheIndexPlusOneWithAtLeastTwoDigits) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "01"}, {8, "09"}, {11, "12"}, {99, "100"}, {122, "123"}, {-1, "00"}, {INT_MAX, "2147483648"},
    };
    for (const auto& [index, number] : cases) EXPECT_EQ(names::levelNumber(index), number) << index;
}

TEST(AnalyticsEventNames, NamesAsTheyReachTheService) {
    EXPECT_EQ(names::customEvent(names::levelStart(2)), "_Level Start 03");
    EXPECT_EQ(names::customEvent(names::levelFail(6)), "_Level_Fail 07");
    EXPECT_EQ(names::customEvent(names::levelComplete(4)), "_Level_Complete_05");
    EXPECT_EQ(names::customEvent(names::firstTutorialComplete), "_FirstTutorial_Complete");
    EXPECT_EQ(names::customEvent(names::secondTutorialComplete), "_SecondTutorial_Complete");
    EXPECT_EQ(names::rewardedFor("ShopAd"), "rewarded_for_ShopAd");
    EXPECT_EQ(names::rewardedFor("None"), "rewarded_for_None");
}

} // namespace
} // namespace limber

/*
 * Builds analytics event texts by joining fixed prefixes to a label or to a level number, whose
 * format the three level events share.
 */
#include "game/monetisation/AnalyticsEventNames.h"

#include <cstdint>

namespace limber::AnalyticsEventNames {

std::string levelNumber(int levelIndex) {
    std::int64_t number = static_cast<std::int64_t>(levelIndex) + 1; // no overflow at the int's end
    std::string sign = number < 0 ? "-" : "";
    std::string digits = std::to_string(number < 0 ? -number : number);
    // Only the digits are padded and the sign goes in front afterwards: index 2 gives "03", index
    // 99 gives "100" and index -5 gives "-04".
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return sign + digits;
}

std::string levelStart(int levelIndex) { return "Level Start " + levelNumber(levelIndex); }
std::string levelComplete(int levelIndex) { return "Level_Complete_" + levelNumber(levelIndex); }
std::string levelFail(int levelIndex) { return "Level_Fail " + levelNumber(levelIndex); }

std::string customEvent(std::string_view text) { return "_" + std::string(text); }
std::string rewardedFor(std::string_view rewardLabel) { return "rewarded_for_" + std::string(rewardLabel); }

} // namespace limber::AnalyticsEventNames

#pragma once
// The texts of the game's analytics events and the names they reach the
// analytics service under.
#include <string>
#include <string_view>

namespace limber::AnalyticsEventNames {

inline constexpr std::string_view firstTutorialComplete = "FirstTutorial_Complete";
inline constexpr std::string_view secondTutorialComplete = "SecondTutorial_Complete";

// The level number in event names: the level index plus one, at least two
// digits ("01", "12", "123").
std::string levelNumber(int levelIndex);

// Texts handed to FirebaseManager.LogCustomEvent.
std::string levelStart(int levelIndex);    // "Level Start 03"
std::string levelComplete(int levelIndex); // "Level_Complete_03"
std::string levelFail(int levelIndex);     // "Level_Fail 03"

// Names as sent: a custom event gets a leading underscore, spaces kept;
// a granted reward is "rewarded_for_" and its label.
std::string customEvent(std::string_view text);
std::string rewardedFor(std::string_view rewardLabel);

} // namespace limber::AnalyticsEventNames

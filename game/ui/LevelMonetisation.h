#pragma once
// What the level screens ask of advertising and analytics, in one place while
// AdsManager and FirebaseManager grow into their full selves: until then a
// banner request does nothing, every interstitial request is processed at once,
// a rewarded request grants nothing, and an analytics event is an information
// line "Analytics event _NAME".
#include <string>

namespace limber::levelads {

void logCustomEvent(const std::string& event);
void showBanner(int slot);
void showInterstitialAd();   // level ends
void show03InterstitialAd(); // settings-screen switches
bool interstitialAdIsProcessed();
void showRewardedAd(const std::string& rewardedFor);

// Pacing thresholds ("InterstitialCounter", "PanelSwitchAdCounter") and the
// run's two counters; they start at 0 on every launch and are not stored.
struct Pacing {
    int InterstitialCounter = 0;
    int PanelSwitchAdCounter = 4;
    int currentMainInterCounter = 0;
    int currentCounterAllP = 0;
    // Requests made so far, which the minimal ad manager does not report.
    int interstitialRequests = 0;
    int thirdTierRequests = 0;
};
Pacing& pacing();

// "05" for 5, "12" for 12: level numbers in event names.
std::string twoDigits(int number);

} // namespace limber::levelads

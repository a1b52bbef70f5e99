/*
 * Passes the level screens' interstitial requests to AdsManager and counts them by kind in one
 * Pacing shared by the whole process, which a static reset restores to its defaults.
 */
#include "game/ui/LevelMonetisation.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/monetisation/AdsManager.h"

#include <cstdio>

namespace limber::levelads {

namespace {
[[maybe_unused]] const bool resetRegistered = [] {
    Runtime::addStaticReset([] { pacing() = Pacing{}; });
    return true;
}();
} // namespace

Pacing& pacing() {
    static Pacing p;
    return p;
}

void logCustomEvent(const std::string& event) { Log::info("Analytics event _" + event); }

void showBanner(int) {}

void showInterstitialAd() {
    ++pacing().interstitialRequests;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}

void show03InterstitialAd() {
    ++pacing().thirdTierRequests;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}

// Without a manager the answer is true, so a caller waiting on it is not held up.
bool interstitialAdIsProcessed() {
    AdsManager* ads = AdsManager::Instance();
    return !ads || ads->InterstitialAdIsProcessed();
}

void showRewardedAd(const std::string&) {}

std::string twoDigits(int number) {
    char buffer[24];
    // Widened to long long so that negating the lowest int cannot overflow; -5 gives "-05".
    long long n = number;
    std::snprintf(buffer, sizeof buffer, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
    return buffer;
}

} // namespace limber::levelads

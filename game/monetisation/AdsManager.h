#pragma once
// The persistent owner of every advertisement. This is its frame: the single
// instance, the consent start, the app-open offer, the privacy-policy link and
// the no-internet popup; the ad formats build on it.
#include <string>

#include "engine/core/Component.h"

namespace limber {

class AdsManager : public Component {
public:
    // The live instance; when there is none, a bare "AdsManager" object is created.
    static AdsManager* Instance();

    std::string PrivacyPolicyLink;
    Ref<SceneObject> NoInternetPopup;

    // Starts the advertising service with the player's consent; returns at once.
    void InitializeAdSdk(bool IsAdsPersonalizationAllowed);
    // Shows the app-open advertisement when one is loaded and allowed; returns at once.
    void ShowAppOpenAd();
    // Opens PrivacyPolicyLink with the device's handler for web addresses.
    void ShowPrivacyPolicy();

    // Interstitial callers poll InterstitialAdIsProcessed after ShowInterstitialAd.
    void ShowInterstitialAd();
    bool InterstitialAdIsProcessed() const { return true; }

    // Whether the device reports some network (none reported counts as reachable).
    bool IsInternetReachable() const;

    void onCreate() override;

private:
    static void registerReset();

    static inline Ref<AdsManager> instance;
};

} // namespace limber

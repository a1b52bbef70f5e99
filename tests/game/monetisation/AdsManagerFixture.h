/*
 * Lets tests play the ad SDK's part by hand: they finish initialisation, complete loads and click
 * banners on the double, then step the world so the manager receives the result. The remaining
 * helpers turn the double's load, show and banner records into short lists of units or slot
 * indexes that tests can compare directly.
 */
#pragma once
// An AdsManager with an identifier per slot, four banner slots and its three
// panels, in a world with the SDK doubles. start() runs the SDK start the
// entry scene asks for.
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/FirebaseManager.h"
#include "tests/game/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber::test {

inline const std::string appOpenUnit = "app-open";
inline const std::vector<std::string> interstitialUnits = {"inter-01", "inter-02", "inter-03"};
inline const std::vector<std::string> rewardedUnits = {"rewarded-01", "rewarded-02", "rewarded-03"};

class AdsManagerTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in order of declaration, and panel()
    // already creates objects in this world for the ones below.
    MonetisationWorld world;
    AdsManager* ads = instanceOf<AdsManager>();
    SceneObject* adBreak = panel("AdBreakPanel");
    SceneObject* noAd = panel("AdNotAvailable");
    SceneObject* noInternet = panel("NoInternetPopup");

    // Only fills in the fields and leaves start() to the test, which can therefore change the
    // setup first, for example by emptying bannerAd.
    AdsManagerTest() {
        ads->AppOpenAdId = appOpenUnit;
        ads->_01InterstitialAdId = interstitialUnits[0];
        ads->_02InterstitialAdId = interstitialUnits[1];
        ads->_03InterstitialAdId = interstitialUnits[2];
        ads->_01RewardedAdId = rewardedUnits[0];
        ads->_02RewardedAdId = rewardedUnits[1];
        ads->_03RewardedAdId = rewardedUnits[2];
        ads->bannerAd.resize(4);
        for (int i = 0; i < 4; ++i) ads->bannerAd[static_cast<size_t>(i)].BannerAdId = "banner-" + std::to_string(i);
        ads->AdBreakPanel = adBreak;
        ads->AdNotAvailable = noAd;
        ads->NoInternetPopup = noInternet;
    }

    SceneObject* panel(const std::string& name) {
        SceneObject* o = world->createObject(name);
        // Panels begin hidden, so one found active later was opened during the test.
        o->setActive(false);
        return o;
    }

    FirebaseManager& remote() { return *instanceOf<FirebaseManager>(); }

    // The step after finishInitialization() lets the manager handle the finished start before the
    // test goes on.
    void start() {
        ads->InitializeAdSdk(true);
        world.ads.finishInitialization();
        world->step();
    }

    // Completes the oldest pending load of the unit and delivers it.
    AdId fill(const std::string& unit) {
        AdId ad = world.ads.completeLoad(unit);
        // Only an expectation: with no load pending the test is marked failed but carries on with
        // an empty id.
        EXPECT_TRUE(ad) << "no load pending for " << unit;
        world->step();
        return ad;
    }

    int loadsOf(const std::string& unit) const {
        int n = 0;
        // The comparison adds 1 for a matching unit and 0 otherwise.
        for (const AdLoadRecord& r : world.ads.loads()) n += r.adUnitId == unit;
        return n;
    }
    // Units of the load requests made since `since` (an index into the load records).
    std::vector<std::string> loadsSince(size_t since) const {
        // Take the size of the load records before an action and pass it as since; if nothing was
        // requested after that, the list is empty.
        std::vector<std::string> units;
        for (size_t i = since; i < world.ads.loads().size(); ++i) units.push_back(world.ads.loads()[i].adUnitId);
        return units;
    }
    std::vector<std::string> shownUnits() const {
        std::vector<std::string> units;
        for (const AdShowRecord& s : world.ads.shows()) units.push_back(s.adUnitId);
        return units;
    }
    // The empty check comes first because back() on an empty list is undefined; without a show the
    // result is a default AdId.
    AdId lastShown() const { return world.ads.shows().empty() ? AdId{} : world.ads.shows().back().ad; }

    // Dereferences the record without a check, so the index must be a valid slot whose banner view
    // exists.
    const BannerRecord& bannerView(int index) {
        return *world.ads.banner(ads->bannerAd[static_cast<size_t>(index)].BannerAdView);
    }
    // Skips slots without a view before calling bannerView(), so it also works when no banner was
    // created. Indexes come out ascending, and expected lists must be written that way.
    std::vector<int> visibleBanners() {
        std::vector<int> visible;
        for (int i = 0; i < static_cast<int>(ads->bannerAd.size()); ++i)
            if (ads->bannerAd[static_cast<size_t>(i)].BannerAdView && bannerView(i).visible) visible.push_back(i);
        return visible;
    }

    // Pauses and resumes back to back with no frame between; tests run the world afterwards to see
    // what the return sets off.
    void returnFromBackground() {
        world->setPaused(true);
        world->setPaused(false);
    }
};

} // namespace limber::test

/*
 * Drives a simulated ad network with clock values passed to pump, so no test waits in real time. A
 * test builds the network from JSON, loads an ad or creates a banner, attaches handlers, and pumps
 * to chosen moments to see which callbacks have run. Two channels are told apart throughout: state
 * queries such as fullScreenAd and visibleBanners answer at once, while load results and events
 * come out of a later pump. The log capture shared through the fixture lets tests check the
 * network's log lines as well.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "tests/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace limber {
namespace {

using Events = std::vector<std::string>;

// Records every event of one ad, in order, as short words.
FullScreenAdEvents recordInto(Events& events) {
    // The handlers hold a reference to the vector, not a copy, so it has to exist at every pump
    // that may deliver an event.
    FullScreenAdEvents handlers;
    handlers.onOpened = [&events] { events.push_back("opened"); };
    handlers.onImpression = [&events] { events.push_back("impression"); };
    handlers.onPaid = [&events](const AdValue&) { events.push_back("paid"); };
    handlers.onClicked = [&events] { events.push_back("clicked"); };
    handlers.onClosed = [&events] { events.push_back("closed"); };
    handlers.onFailedToShow = [&events](const AdError&) { events.push_back("failed to show"); };
    return handlers;
}

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // A fixture member, so capturing has begun before a test body creates its network and the
    // start of the log is not lost.
    test::LogCapture log;

    // The seed is fixed by default, which makes random outcomes repeat from run to run. The 400 x
    // 700 screen matters to the banner test, where an adaptive banner comes out 400 wide and 15 %
    // of that, 60, high.
    std::unique_ptr<SimulatedAdNetwork> makeNetwork(const char* json, bool autoClose = false, std::uint64_t seed = 7) {
        SimulatedAdNetworkOptions options;
        options.autoClose = autoClose;
        options.seed = seed;
        options.screenWidth = 400;
        options.screenHeight = 700;
        auto network = std::make_unique<SimulatedAdNetwork>(AdNetworkConfig::parse(json, "ads.json"), options);
        // The first pump sets the time from which requests are measured. Without it, a load made
        // before a test's own first pump would count its latency from that later pump and arrive
        // later than the test expects.
        network->pump(0);
        return network;
    }

    // Loads an ad and pumps until its result is in; the network must fill it.
    AdId loadReady(SimulatedAdNetwork& network, AdFormat format, const std::string& unit, double& now) {
        // Results come only from pump, so the loop takes at least one 0.1 s step even with zero
        // latency. The caller's clock is advanced through the reference; later pumps must continue
        // from it, as in now + 3. An ad that never fills uses up all 1000 steps, 100 simulated
        // seconds, and then fails the expectation.
        AdLoadResult result;
        network.loadAd(format, unit, [&result](const AdLoadResult& r) { result = r; });
        for (int i = 0; i < 1000 && !result.loaded(); ++i) network.pump(now += 0.1);
        EXPECT_TRUE(result.loaded());
        return result.ad;
    }
};

TEST_F(SimulatedAdNetworkTest, LoadResultArrivesAfterItsLatencyAndOnlyFromPump) {
    auto network = makeNetwork(R"({"load_latency": 0.5})");
    // Moves the clock to 10 before the request, so the 0.5 s latency ends at 10.5: the pump at
    // 10.49 must stay silent and the one at 10.5 must answer exactly once.
    network->pump(10);
    int calls = 0;
    AdLoadResult result;
    network->loadAd(AdFormat::Interstitial, "inter", [&](const AdLoadResult& r) {
        ++calls;
        result = r;
    });
    EXPECT_EQ(calls, 0);
    network->pump(10.49);
    EXPECT_EQ(calls, 0);
    network->pump(10.5);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(result.loaded());
    EXPECT_TRUE(network->canShowAd(result.ad));
}

TEST_F(SimulatedAdNetworkTest, RequestsBeforeTheFirstPumpAreTimedFromIt) {
    SimulatedAdNetworkOptions options;
    options.seed = 1;
    // Built directly, because makeNetwork would already have pumped once.
    SimulatedAdNetwork network(AdNetworkConfig::parse(R"({"load_latency": 0.5})", "ads.json"), options);
    bool loaded = false;
    network.loadAd(AdFormat::Rewarded, "r", [&](const AdLoadResult& r) { loaded = r.loaded(); });
    // This first pump starts the latency instead of ending it. If the request were timed from
    // zero, it would be long overdue at 100; it is due at 100.5.
    network.pump(100);
    EXPECT_FALSE(loaded);
    network.pump(100.5);
    EXPECT_TRUE(loaded);
}

struct FillCase {
    const char* name;
    const char* json;
    AdFormat format;
    bool loaded;
    // Compared only when loaded is false, so the Internal in the rows that load is never checked.
    AdErrorCode error;
    // Null skips the log check for that row.
    const char* logLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

// Rates are exactly 0 or 1, so no row depends on the seed. The two rows with a "formats" entry
// check both directions: an override for banners leaves an interstitial alone, and one for
// rewarded ads beats the general rate of 0.
const FillCase kFillCases[] = {
    {"FullFill", R"({"fill_rate": 1})", AdFormat::AppOpen, true, AdErrorCode::Internal,
     "Ad network: app-open \"unit\" loaded"},
    {"NoFill", R"({"fill_rate": 0})", AdFormat::Interstitial, false, AdErrorCode::NoFill,
     "Ad network: interstitial \"unit\" failed to load: no fill"},
    {"LoadFailure", R"({"load_failure_rate": 1})", AdFormat::Rewarded, false, AdErrorCode::NetworkError,
     "Ad network: rewarded \"unit\" failed to load: network error"},
    {"OtherFormatsOverrideDoesNotApply", R"({"formats": {"banner": {"fill_rate": 0}}})", AdFormat::Interstitial,
     true, AdErrorCode::Internal, "Ad network: interstitial \"unit\" loaded"},
    {"FormatOverrideApplies", R"({"fill_rate": 0, "formats": {"rewarded": {"fill_rate": 1}}})", AdFormat::Rewarded,
     true, AdErrorCode::Internal, "Ad network: rewarded \"unit\" loaded"},
    {"BannerFormatIsNotAFullScreenAd", "{}", AdFormat::Banner, false, AdErrorCode::InvalidRequest, nullptr},
};

// WithParamInterface adds GetParam to an existing fixture, so the parameterised test keeps
// makeNetwork and the log.
class SimulatedAdNetworkFill : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SimulatedAdNetworkFill, LoadsOrFailsAsConfigured) {
    const FillCase& c = GetParam();
    auto network = makeNetwork(c.json);
    // Optional, so that no answer at all differs from an answer that reports a failure; the ASSERT
    // stops the test before an empty value is read.
    std::optional<AdLoadResult> result;
    network->loadAd(c.format, "unit", [&](const AdLoadResult& r) { result = r; });
    // The rows set no load_latency, so this single pump relies on the default being no longer than
    // one second.
    network->pump(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->loaded(), c.loaded);
    // Also asked for failed loads: the ad id in a failed result must not count as showable.
    EXPECT_EQ(network->canShowAd(result->ad), c.loaded);
    if (!c.loaded) {
        EXPECT_EQ(result->error.code, c.error);
    }
    if (c.logLine) {
        EXPECT_TRUE(log->contains(c.logLine, LogLevel::Info));
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SimulatedAdNetworkFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimulatedAdNetworkTest, PartialFillFollowsTheSeed) {
    // Each call builds a fresh network, so its random sequence starts from the seed again. Forty
    // loads give a string of forty letters, one per result, and equal seeds must give equal
    // strings.
    auto outcomes = [this](std::uint64_t seed) {
        auto network = makeNetwork(R"({"fill_rate": 0.5, "load_latency": 0})", false, seed);
        std::string seen;
        for (int i = 0; i < 40; ++i)
            network->loadAd(AdFormat::Interstitial, "i",
                            [&](const AdLoadResult& r) { seen += r.loaded() ? 'y' : 'n'; });
        // With zero latency one pump answers all forty requests. It has to come before the return,
        // since the callbacks write to the local string.
        network->pump(1);
        return seen;
    };
    std::string first = outcomes(42);
    EXPECT_EQ(first, outcomes(42));
    // Both letters must occur, otherwise a rate of 0.5 that was treated as 0 or 1 would pass the
    // comparison above.
    EXPECT_NE(first.find('y'), std::string::npos);
    EXPECT_NE(first.find('n'), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, CloseWorksOnlyAfterTheCountdown) {
    auto network = makeNetwork(R"({"close_after": 3, "load_latency": 0})");
    double now = 10;
    network->pump(now);
    AdId ad = loadReady(*network, AdFormat::Interstitial, "inter", now);
    Events events;
    network->setAdEvents(ad, recordInto(events));
    network->showAd(ad);
    // Showing uses the ad up at once, without waiting for a pump.
    EXPECT_FALSE(network->canShowAd(ad));

    auto state = network->fullScreenAd();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->ad, ad);
    EXPECT_EQ(state->format, AdFormat::Interstitial);
    EXPECT_EQ(state->adUnitId, "inter");
    EXPECT_DOUBLE_EQ(state->secondsLeft, 3);
    EXPECT_FALSE(state->canClose);
    EXPECT_TRUE(events.empty()); // events wait for the pump

    // The countdown runs from the clock at showAd, so two seconds later 3 - 2 = 1 second is left.
    // The comparison below allows a tiny error because now is a sum of 0.1 steps.
    network->pump(now + 2);
    EXPECT_EQ(events, (Events{"opened", "impression", "paid"}));
    EXPECT_NEAR(network->fullScreenAd()->secondsLeft, 1, 1e-9);
    // A refused press returns false and leaves the ad on the screen, as the next checks show.
    EXPECT_FALSE(network->pressClose());

    network->pump(now + 3);
    EXPECT_TRUE(network->fullScreenAd()->canClose);
    EXPECT_TRUE(network->fullScreenAd()); // nobody pressed close
    EXPECT_TRUE(network->pressClose());
    EXPECT_FALSE(network->fullScreenAd());
    // The press clears the screen immediately, but "closed" is still queued: three events until
    // the next pump, which delivers the fourth.
    EXPECT_EQ(events.size(), 3u);
    network->pump(now + 3.1);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_TRUE(log->contains("Ad network: interstitial \"inter\" closed", LogLevel::Info));
}

TEST_F(SimulatedAdNetworkTest, AutoCloseClosesWhenTheCountdownEnds) {
    auto network = makeNetwork(R"({"close_after": 2, "load_latency": 0})", true);
    double now = 0;
    AdId ad = loadReady(*network, AdFormat::AppOpen, "open", now);
    Events events;
    network->setAdEvents(ad, recordInto(events));
    network->showAd(ad);
    // Thirty frames of 1/60 s add up to just under 0.5 s; the countdown must still end on time.
    for (int i = 0; i < 119; ++i) network->pump(now += 1.0 / 60);
    // 119 frames make about 1.983 s of the 2 s countdown, so the ad is still up; the 120th frame
    // completes it.
    EXPECT_TRUE(network->fullScreenAd());
    network->pump(now += 1.0 / 60);
    EXPECT_FALSE(network->fullScreenAd());
    // No further pump is needed here: the one that ends the countdown also delivers "closed",
    // unlike a close by pressClose, whose event waits for the next pump.
    EXPECT_EQ(events, (Events{"opened", "impression", "paid", "closed"}));
}

struct RewardCase {
    const char* name;
    bool rewardWatched;
    Events expected;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class SimulatedAdNetworkReward : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(SimulatedAdNetworkReward, GrantsTheRewardOnlyWhenWatched) {
    const RewardCase& c = GetParam();
    // The raw string stops just after the colon, so the value and the closing brace are appended
    // to complete the JSON.
    std::string json = std::string(R"({"close_after": 1, "load_latency": 0, "reward_watched": )") +
                       (c.rewardWatched ? "true" : "false") + "}";
    // Closing automatically lets the single pump at now + 1 run the whole sequence from "opened"
    // to "closed".
    auto network = makeNetwork(json.c_str(), true);
    double now = 0;
    AdId ad = loadReady(*network, AdFormat::Rewarded, "reward", now);
    Events events;
    network->setAdEvents(ad, recordInto(events));
    // The reward has a callback of its own. Writing it to the same vector as the events proves its
    // place, after "paid" and before "closed".
    network->showRewardedAd(ad, [&](const Reward&) { events.push_back("reward"); });
    network->pump(now + 1);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(log->count("Ad network: rewarded \"reward\" reward earned"), c.rewardWatched ? 1 : 0);
    // One line each: requested, loaded, shown, (reward,) closed.
    int lines = 0;
    // rfind with position 0 can match only at the start of the message, so the comparison is a
    // prefix test; each match adds 1.
    for (const auto& line : log->lines()) lines += line.message.rfind("Ad network: rewarded", 0) == 0;
    EXPECT_EQ(lines, c.rewardWatched ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulatedAdNetworkReward,
                         ::testing::Values(
                             RewardCase{"Watched", true, {"opened", "impression", "paid", "reward", "closed"}},
                             RewardCase{"NotWatched", false, {"opened", "impression", "paid", "closed"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimulatedAdNetworkTest, RewardArrivesAtTheEndOfTheCountdownBeforeTheCloseIsPressed) {
    auto network = makeNetwork(R"({"close_after": 5, "load_latency": 0})");
    double now = 0;
    AdId ad = loadReady(*network, AdFormat::Rewarded, "reward", now);
    int rewards = 0;
    network->showRewardedAd(ad, [&](const Reward&) { ++rewards; });
    network->pump(now + 4.9);
    EXPECT_EQ(rewards, 0);
    network->pump(now + 5);
    EXPECT_EQ(rewards, 1);
    // The reward does not depend on closing: it has arrived while the ad still fills the screen,
    // and closing afterwards must not grant it a second time.
    EXPECT_TRUE(network->fullScreenAd());
    EXPECT_TRUE(network->pressClose());
    network->pump(now + 6);
    EXPECT_EQ(rewards, 1);
}

TEST_F(SimulatedAdNetworkTest, ShowFailures) {
    // Only interstitials fail to show, so the app-open ad below can take the screen.
    auto network = makeNetwork(R"({"load_latency": 0, "formats": {"interstitial": {"show_failure_rate": 1}}})");
    double now = 0;
    std::vector<AdErrorCode> errors;
    FullScreenAdEvents handlers;
    handlers.onFailedToShow = [&](const AdError& e) { errors.push_back(e.code); };

    AdId failing = loadReady(*network, AdFormat::Interstitial, "inter", now);
    network->setAdEvents(failing, handlers);
    network->showAd(failing);
    EXPECT_FALSE(network->fullScreenAd());
    // A failed show still uses the ad up, which is why the second attempt reports NotReady instead
    // of ShowFailed again.
    EXPECT_FALSE(network->canShowAd(failing));
    network->showAd(failing); // already used

    AdId first = loadReady(*network, AdFormat::AppOpen, "open", now);
    AdId second = loadReady(*network, AdFormat::Rewarded, "reward", now);
    network->setAdEvents(second, handlers);
    network->showAd(first);
    network->showAd(second); // the screen is taken
    network->pump(now + 0.1);

    // The errors come in the order of the show calls, although two different ads share the
    // handlers.
    EXPECT_EQ(errors, (std::vector{AdErrorCode::ShowFailed, AdErrorCode::NotReady, AdErrorCode::AlreadyShowing}));
    EXPECT_EQ(network->fullScreenAd()->ad, first);
    // Being refused because the screen is taken does not use an ad up, so the second one can be
    // shown later.
    EXPECT_TRUE(network->canShowAd(second));
}

TEST_F(SimulatedAdNetworkTest, DestroyedAdHearsNothingMore) {
    auto network = makeNetwork(R"({"load_latency": 0})");
    double now = 0;
    AdId ad = loadReady(*network, AdFormat::Interstitial, "inter", now);
    Events events;
    network->setAdEvents(ad, recordInto(events));
    network->showAd(ad);
    // Destroyed between the show and the pump, while its events are still queued. Those events
    // must be dropped, and the ad must leave the screen.
    network->destroyAd(ad);
    network->pump(now + 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(network->fullScreenAd());
    EXPECT_FALSE(network->canShowAd(ad));
    EXPECT_FALSE(network->pressClose());
}

TEST_F(SimulatedAdNetworkTest, BannersReportWhatIsShown) {
    auto network = makeNetwork(R"({"formats": {"banner": {"load_latency": 1}}})");
    BannerId standard = network->createBanner("b0", AdSize::standard(), AdPosition::Bottom);
    BannerId adaptive = network->createBanner("b3", AdSize::anchoredAdaptive(AdSize::fullWidth), AdPosition::Top);
    Events events;
    BannerEvents handlers;
    handlers.onLoaded = [&] { events.push_back("loaded"); };
    handlers.onImpression = [&] { events.push_back("impression"); };
    handlers.onPaid = [&](const AdValue&) { events.push_back("paid"); };
    // Only the standard banner gets handlers and is loaded; the adaptive one is merely shown, to
    // prove that visibility does not depend on loading.
    network->setBannerEvents(standard, handlers);
    EXPECT_TRUE(network->visibleBanners().empty()); // views start hidden

    network->loadBanner(standard);
    network->showBanner(standard);
    network->showBanner(adaptive);
    network->pump(0.5);
    auto shown = network->visibleBanners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].banner, standard);
    EXPECT_EQ(shown[0].adUnitId, "b0");
    EXPECT_EQ(shown[0].size, AdSize::standard());
    EXPECT_EQ(shown[0].width, 320);
    EXPECT_EQ(shown[0].height, 50);
    EXPECT_EQ(shown[0].position, AdPosition::Bottom);
    // Halfway through the one-second latency the banner already takes up its place, but has no ad
    // in it.
    EXPECT_FALSE(shown[0].filled);
    EXPECT_EQ(shown[1].width, 400); // the full screen width
    EXPECT_EQ(shown[1].height, 60);
    EXPECT_EQ(shown[1].position, AdPosition::Top);
    EXPECT_TRUE(events.empty());

    network->pump(1);
    EXPECT_TRUE(network->visibleBanners()[0].filled);
    EXPECT_EQ(events, (Events{"loaded", "impression", "paid"}));

    network->hideBanner(adaptive);
    // Hiding a hidden banner does nothing; the log count of 1 for "b3" below would be 2 otherwise.
    network->hideBanner(adaptive);
    ASSERT_EQ(network->visibleBanners().size(), 1u);
    // Destroying a visible banner also logs it as hidden, which is checked below for "b0".
    network->destroyBanner(standard);
    EXPECT_TRUE(network->visibleBanners().empty());

    EXPECT_EQ(log->count("Ad network: banner \"b0\" shown (320x50, bottom)"), 1);
    EXPECT_EQ(log->count("Ad network: banner \"b3\" shown (adaptive full width, top)"), 1);
    EXPECT_EQ(log->count("Ad network: banner \"b3\" hidden"), 1);
    EXPECT_EQ(log->count("Ad network: banner \"b0\" hidden"), 1);
}

// An adaptive banner spans the screen, is 15 % as tall as it is wide but no
// taller than 15 % of the screen's height or 90 and no lower than 50, and
// follows the screen when it turns; a fixed size stays as it is.
TEST_F(SimulatedAdNetworkTest, AdaptiveBannersFollowTheScreen) {
    auto network = makeNetwork("{}");
    BannerId adaptive = network->createBanner("b3", AdSize::anchoredAdaptive(AdSize::fullWidth), AdPosition::Bottom);
    BannerId narrow = network->createBanner("b4", AdSize::anchoredAdaptive(300), AdPosition::Top);
    BannerId standard = network->createBanner("b0", AdSize::standard(), AdPosition::Top);
    for (BannerId b : {adaptive, narrow, standard}) network->showBanner(b);
    struct Case {
        int screenWidth, screenHeight;
        int width, height; // of the full-width banner
        int narrowHeight;  // of the 300-wide one
    };
    // At 360x640, 15 % of the width is 54 and no limit applies. At 640x360 the width would give
    // 96, but 15 % of the height holds it to 54. At 480x300 that limit is 45, so the minimum of 50
    // wins over it. At 800x1280 the width gives 120 and the fixed maximum of 90 applies. The
    // 300-wide banner would be 45 high, so it is 50 each time.
    for (const Case& c : {Case{360, 640, 360, 54, 50}, Case{640, 360, 640, 54, 50}, Case{480, 300, 480, 50, 50},
                          Case{400, 1000, 400, 60, 50}, Case{800, 1280, 800, 90, 50}, Case{1000, 400, 1000, 60, 50}}) {
        network->setScreenSize(c.screenWidth, c.screenHeight);
        // No pump comes between the resize and this query, so the sizes must follow the screen at
        // once.
        auto shown = network->visibleBanners();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].width, c.width) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(shown[0].height, c.height) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(shown[1].width, 300);
        EXPECT_EQ(shown[1].height, c.narrowHeight);
        EXPECT_EQ(shown[2].width, 320);
        EXPECT_EQ(shown[2].height, 50);
    }
    network->setScreenSize(0, 0); // a minimised window
    EXPECT_EQ(network->visibleBanners()[0].width, 1000) << "the last real size";
}

TEST_F(SimulatedAdNetworkTest, StartUpLogsConsentAndConfigurationOnce) {
    auto network = makeNetwork("{}");
    network->setUserConsent(true);
    network->setDoNotSell(false);
    network->setCcpaConsent(true);
    network->setGdprConsent(true, "v1.0.0");
    network->setConsentMetadata("gdpr.consent", true);
    network->setConsentMetadata("privacy.consent", true);
    network->setRequestConfiguration({MaxAdContentRating::MA, AdTag::False, AdTag::False});

    std::vector<bool> statuses;
    auto onStarted = [&](const std::optional<InitializationStatus>& s) { statuses.push_back(s.has_value()); };
    network->initialize(onStarted);
    // A second start must answer its own callback too, giving two statuses, yet must not log the
    // consent and configuration again.
    network->initialize(onStarted);
    EXPECT_TRUE(statuses.empty());
    network->pump(0.1);
    EXPECT_EQ(statuses, (std::vector<bool>{true, true}));

    // The separate consent calls end up in a single line, in the order they were made here.
    EXPECT_EQ(log->count("Ad network: consent user_consent=true do_not_sell=false ccpa_consent=true "
                         "gdpr_consent=true (v1.0.0) gdpr.consent=true privacy.consent=true"),
              1);
    EXPECT_EQ(log->count("Ad network: request configuration max_ad_content_rating=MA "
                         "child_directed_treatment=false under_age_of_consent=false"),
              1);
}

} // namespace
} // namespace limber

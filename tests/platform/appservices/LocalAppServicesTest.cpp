#include "platform/appservices/LocalAppServices.h"

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

namespace limber {
namespace {

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    // With exceptions turned off, a line that does not parse becomes a discarded value, so a test
    // can count damaged lines and look at them.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

class LocalAppServicesTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::LogCapture log;
    // Fetches take 0.2 s and the remote file is looked at every 0.5 s, which the clock steps in
    // the tests are built on. Declared after the folder and the log, so it is destroyed before
    // them.
    LocalAppServices services{{folder.path(), {}, 0.2, 0.5}};
    double now = 0;

    LocalAppServicesTest() {
        services.setDefaults({{"isOnline", true}, {"PanelSwitchAdCounter", std::int64_t{4}}}, {});
        services.pump(now);
    }

    // Fetches and activates, the way the game does, and returns the fetch status.
    FetchStatus fetchAndActivate() {
        // The fetch callback runs inside a pump and only asks for activation, which takes effect
        // in the extra pump after the loop. After a failure nothing is activated and the old
        // values stay. Pending is returned if no answer came within the 100 steps.
        std::optional<FetchStatus> status;
        services.fetch(0, [&](FetchStatus s) {
            status = s;
            if (s == FetchStatus::Success) services.activate({});
        });
        for (int i = 0; i < 100 && !status; ++i) services.pump(now += 0.1);
        services.pump(now += 0.1); // the activation
        return status.value_or(FetchStatus::Pending);
    }
};

TEST_F(LocalAppServicesTest, FetchDeliversTheFileAfterItsLatency) {
    folder.write("remote-config.json", R"({"isOnline": false, "InterstitialCounter": 2})");
    std::optional<FetchStatus> status;
    services.fetch(0, [&](FetchStatus s) { status = s; });
    EXPECT_EQ(services.lastFetchStatus(), FetchStatus::Pending);
    services.pump(0.1);
    EXPECT_FALSE(status);
    services.pump(0.2);
    EXPECT_EQ(status, FetchStatus::Success);
    EXPECT_TRUE(services.getValue("isOnline").asBool()); // fetched, not yet active

    bool changed = false;
    services.activate([&](bool c) { changed = c; });
    services.pump(0.3);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(services.getValue("isOnline").asBool());
    EXPECT_EQ(services.getValue("InterstitialCounter").asInt(), 2);
    // A key the server does not define reads as its in-app default.
    EXPECT_EQ(services.getValue("PanelSwitchAdCounter").source(), ValueSource::Default);
    EXPECT_EQ(services.getValue("PanelSwitchAdCounter").asInt(), 4);
}

TEST_F(LocalAppServicesTest, MissingFileMeansTheDefaults) {
    // A file is fetched and activated first, so that removing it has something to undo: the test
    // would otherwise pass even if old values were kept.
    folder.write("remote-config.json", R"({"isOnline": false})");
    ASSERT_EQ(fetchAndActivate(), FetchStatus::Success);
    std::filesystem::remove(folder / "remote-config.json");
    // A missing file is a successful fetch of nothing, not a failure, and logs no warning.
    EXPECT_EQ(fetchAndActivate(), FetchStatus::Success);
    EXPECT_EQ(services.getValue("isOnline").source(), ValueSource::Default);
    EXPECT_TRUE(services.getValue("isOnline").asBool());
    EXPECT_EQ(log.warnings(), 0);
}

TEST_F(LocalAppServicesTest, MalformedFileKeepsThePreviousValues) {
    folder.write("remote-config.json", R"({"PanelSwitchAdCounter": 6})");
    ASSERT_EQ(fetchAndActivate(), FetchStatus::Success);
    // One text is cut off; the other two are valid JSON but not objects, and must be refused just
    // the same. Each gives one warning, hence 3 below.
    for (const char* bad : {"{\"PanelSwitchAdCounter\": ", "[6]", "\"six\""}) {
        SCOPED_TRACE(bad);
        folder.write("remote-config.json", bad);
        EXPECT_EQ(fetchAndActivate(), FetchStatus::Failure);
        EXPECT_EQ(services.lastFetchStatus(), FetchStatus::Failure);
        EXPECT_EQ(services.getValue("PanelSwitchAdCounter").asInt(), 6);
    }
    EXPECT_EQ(log.warnings(), 3);
}

TEST_F(LocalAppServicesTest, CacheExpiryAnswersFromTheLastFetch) {
    folder.write("remote-config.json", R"({"PanelSwitchAdCounter": 1})");
    ASSERT_EQ(fetchAndActivate(), FetchStatus::Success);
    folder.write("remote-config.json", R"({"PanelSwitchAdCounter": 2})");

    // The last fetch is far younger than 3600 s, so the callback is answered without reading the
    // file again. It activates too, so a fresh read would show up as 2.
    services.fetch(3600, [&](FetchStatus) { services.activate({}); });
    for (int i = 0; i < 5; ++i) services.pump(now += 0.1);
    EXPECT_EQ(services.getValue("PanelSwitchAdCounter").asInt(), 1);

    ASSERT_EQ(fetchAndActivate(), FetchStatus::Success); // expiry 0 always reads
    EXPECT_EQ(services.getValue("PanelSwitchAdCounter").asInt(), 2);
}

// Most runs have no remote file: looking for it every half second allocates nothing.
TEST_F(LocalAppServicesTest, WatchingForAMissingFileAllocatesNothing) {
    // The first look happens outside the counter, so only the repeated looks are measured.
    services.pump(now += 0.5);
    std::size_t allocations = 0;
    {
        test::AllocationCounter counter;
        for (int i = 0; i < 10; ++i) services.pump(now += 0.5);
        // Copied out before the counter ends, and before the test macros, which may allocate
        // themselves.
        allocations = counter.count();
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << allocations << " allocations counted in the sanitizer build, whose runtime allocates of its own accord";
#endif
    EXPECT_EQ(allocations, 0u);
}

TEST_F(LocalAppServicesTest, ChangingTheFileRaisesAnUpdate) {
    folder.write("remote-config.json", R"({"ShowBannerAd": true, "InterstitialCounter": 1})");
    ASSERT_EQ(fetchAndActivate(), FetchStatus::Success);
    std::vector<ConfigUpdate> updates;
    services.subscribeConfigUpdates([&](const ConfigUpdate& u) { updates.push_back(u); });
    services.pump(now += 0.5); // an unchanged file raises nothing
    EXPECT_TRUE(updates.empty());

    folder.write("remote-config.json", R"({"ShowBannerAd": false, "InterstitialCounter": 1, "isOnline": false})");
    services.pump(now += 0.25); // not yet time to look
    EXPECT_TRUE(updates.empty());
    services.pump(now += 0.25);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].error, RemoteConfigError::None);
    // Only keys that differ from the last fetch are named: ShowBannerAd changed and isOnline is
    // new, while InterstitialCounter kept its value and is left out.
    EXPECT_EQ(updates[0].updatedKeys, (std::set<std::string>{"ShowBannerAd", "isOnline"}));
    // Fetched, not active until the listener activates.
    EXPECT_TRUE(services.getValue("ShowBannerAd").asBool());
    services.activate({});
    services.pump(now += 0.1);
    EXPECT_FALSE(services.getValue("ShowBannerAd").asBool());

    // The file is cut off in the middle of a value. Two looks at it must raise no update and keep
    // the last good values as the basis for the next comparison.
    folder.write("remote-config.json", "{\"ShowBannerAd\": tru");
    services.pump(now += 0.5);
    services.pump(now += 0.5);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(log.warnings(), 1); // once per change, not once per look

    std::filesystem::remove(folder / "remote-config.json");
    services.pump(now += 0.5);
    ASSERT_EQ(updates.size(), 2u);
    // Removing the file counts as removing each key of the last good fetch, so all three are
    // reported.
    EXPECT_EQ(updates[1].updatedKeys, (std::set<std::string>{"InterstitialCounter", "ShowBannerAd", "isOnline"}));
}

TEST_F(LocalAppServicesTest, UnsubscribedListenerHearsNothing) {
    int calls = 0;
    auto id = services.subscribeConfigUpdates([&](const ConfigUpdate&) { ++calls; });
    services.unsubscribeConfigUpdates(id);
    folder.write("remote-config.json", R"({"isOnline": false})");
    // A full interval passes, so a listener still subscribed would have been called by now.
    services.pump(now += 0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(LocalAppServicesTest, AnalyticsEventsAreAppendedAsJsonLines) {
    // Events are stamped with the time of the last pump. 1.5 and 2.25 are exact in binary, so the
    // written text can be compared literally.
    services.pump(now = 1.5);
    services.logEvent("_Level Start 03");
    services.pump(now = 2.25);
    services.logEvent("rewarded_for_ShopAd");
    services.setAnalyticsCollectionEnabled(false);
    services.logEvent("dropped");

    // Read while the services are still running, so each event must have reached the file by the
    // time logEvent returns.
    std::string text = folder.read("analytics.jsonl");
    EXPECT_EQ(text, "{\"t\":1.5,\"name\":\"_Level Start 03\"}\n{\"t\":2.25,\"name\":\"rewarded_for_ShopAd\"}\n");
}

TEST_F(LocalAppServicesTest, TornLastLineStaysOneBadLine) {
    // The last record has no line end, as after an interrupted write. The next append must start a
    // new line, or "b" would be joined to the damaged record and lost with it.
    folder.write("analytics.jsonl", "{\"t\":1,\"name\":\"a\"}\n{\"t\":2,\"na");
    services.logEvent("b");
    auto lines = jsonLines(folder.read("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].is_discarded());
    EXPECT_EQ(lines[2]["name"], "b");
}

TEST_F(LocalAppServicesTest, MissingDataFolderIsCreated) {
    test::TempFolder parent;
    LocalAppServices nested({parent / "deep/data", {}, 0.2, 0.5});
    nested.logEvent("x");
    EXPECT_TRUE(std::filesystem::exists(parent / "deep/data/analytics.jsonl"));
}

TEST_F(LocalAppServicesTest, CrashKeysAndNonFatalReportsAreAppended) {
    services.pump(now = 3);
    // A key is written as a record of its own and also remembered, so the report that follows
    // carries it under "keys".
    services.setCustomKey("scene", "Level4");
    services.recordNonFatal("std::runtime_error", "bad record");
    auto lines = jsonLines(folder.read("crashes.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"t", 3.0}, {"type", "custom_key"}, {"key", "scene"}, {"value", "Level4"}}));
    EXPECT_EQ(lines[1]["type"], "non_fatal");
    EXPECT_EQ(lines[1]["name"], "std::runtime_error");
    EXPECT_EQ(lines[1]["message"], "bad record");
    EXPECT_EQ(lines[1]["keys"], (nlohmann::json{{"scene", "Level4"}}));
}

TEST_F(LocalAppServicesTest, DependencyCheckReportsAvailableFromThePump) {
    std::optional<DependencyStatus> status;
    services.checkDependencies([&](DependencyStatus s) { status = s; });
    // The answer must not come from inside the call, even though it needs no waiting; the next
    // frame's pump brings it.
    EXPECT_FALSE(status);
    services.pump(now += 0.016);
    EXPECT_EQ(status, DependencyStatus::Available);
}

} // namespace
} // namespace limber

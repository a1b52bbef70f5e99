/*
 * Checks the Linux device services with a fake network probe and a fake link launcher, so no test
 * reads the real network state or opens a real page. The fixture's make() builds a device whose
 * two callbacks write back into the fixture: the probe counts its calls and returns measured_, the
 * launcher records each address and returns launcherSucceeds_. Tests set those fields, call the
 * device, then compare its answer with the counters and with the lines caught by a memory log
 * sink.
 */
#include "platform/device/LinuxDeviceServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

namespace limber {
namespace {

// The callbacks given to a device hold a pointer to this fixture, so a device must not outlive the
// test that made it.
class LinuxDeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::addSink(log_); }
    // The sink list in Log is reached through static calls and outlasts a single test, so each
    // test takes its own sink out again.
    void TearDown() override { Log::removeSink(log_); }

    // With the default interval of 0 every unforced reachability() call probes again, so a test
    // sees a change of measured_ at once.
    LinuxDeviceServices make(std::optional<bool> forcedOnline = std::nullopt, double probeInterval = 0) {
        LinuxDeviceServicesDef def;
        def.forcedOnline = forcedOnline;
        def.probeIntervalSeconds = probeInterval;
        def.probe = [this] {
            ++probes_;
            return measured_;
        };
        def.launcher = [this](const std::string& url) {
            launched_.push_back(url);
            return launcherSucceeds_;
        };
        return LinuxDeviceServices(std::move(def));
    }

    std::shared_ptr<MemoryLogSink> log_ = std::make_shared<MemoryLogSink>();
    NetworkReachability measured_ = NetworkReachability::NotReachable;
    int probes_ = 0;
    std::vector<std::string> launched_;
    bool launcherSucceeds_ = true;
};

TEST_F(LinuxDeviceServicesTest, ForcedStateWinsOverTheMeasuredOne) {
    struct Case {
        std::optional<bool> forced;
        NetworkReachability measured;
        NetworkReachability reported;
    };
    const Case cases[] = {
        {false, NetworkReachability::ReachableViaLocalAreaNetwork, NetworkReachability::NotReachable},
        {false, NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::NotReachable},
        {true, NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork},
        {true, NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::ReachableViaLocalAreaNetwork},
        {std::nullopt, NetworkReachability::NotReachable, NetworkReachability::NotReachable},
        {std::nullopt, NetworkReachability::ReachableViaCarrierDataNetwork,
         NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    // Each case gets a new device, so no earlier measurement or override carries over.
    for (const auto& c : cases) {
        measured_ = c.measured;
        probes_ = 0;
        auto device = make(c.forced);
        EXPECT_EQ(device.reachability(), c.reported) << networkReachabilityName(c.measured);
        // The optional's truth value tells whether a state is forced, not which one: a forced
        // false also expects 0 probes.
        EXPECT_EQ(probes_, c.forced ? 0 : 1) << "a forced state never asks the machine";
    }
}

TEST_F(LinuxDeviceServicesTest, OverrideCanBeChangedAndCleared) {
    measured_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    auto device = make();
    device.setForcedOnline(false);
    EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);
    // An empty optional removes the override, unlike false, which forces the device offline.
    device.setForcedOnline(std::nullopt);
    EXPECT_EQ(device.reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(LinuxDeviceServicesTest, PollingEveryFrameAsksTheMachineAtMostOncePerInterval) {
    // Ten calls fall well inside 3600 seconds, so the first one probes and the other nine reuse
    // its result.
    auto device = make(std::nullopt, 3600);
    measured_ = NetworkReachability::NotReachable;
    for (int frame = 0; frame < 10; ++frame) device.reachability();
    EXPECT_EQ(probes_, 1);

    auto unthrottled = make(std::nullopt, 0);
    probes_ = 0;
    EXPECT_EQ(unthrottled.reachability(), NetworkReachability::NotReachable);
    measured_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_EQ(unthrottled.reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(probes_, 2);
}

TEST_F(LinuxDeviceServicesTest, OpensOnlyAcceptedAddressesAndNeverLaunchesTheOthers) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.com/privacy", true},
        {"https://example.com/privacy", true},
        {"HTTPS://EXAMPLE.COM/PRIVACY", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"http://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nInjected: line", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& c : cases) {
        launched_.clear();
        log_->clear();
        auto device = make();
        EXPECT_EQ(device.openUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            // Comparing the whole list proves both that there was one launch and that the
            // upper-case address was not rewritten.
            EXPECT_EQ(launched_, std::vector<std::string>{c.url}) << "handed over exactly as given";
        } else {
            EXPECT_TRUE(launched_.empty()) << c.url;
            // Stops the test here if the count is wrong, since the checks below read the first
            // line.
            ASSERT_EQ(log_->lines().size(), 1u) << c.url;
            EXPECT_EQ(log_->lines()[0].level, LogLevel::Warning);
            EXPECT_TRUE(log_->lines()[0].message.starts_with("Refused to open web address"));
            EXPECT_EQ(log_->lines()[0].message.find('\n'), std::string::npos) << "one log line";
        }
    }
}

TEST_F(LinuxDeviceServicesTest, HandlerThatCannotStartIsReportedAsFailure) {
    // The address itself is acceptable here, so the warning differs from the refusal one and comes
    // after the launch was tried.
    launcherSucceeds_ = false;
    auto device = make();
    EXPECT_FALSE(device.openUrl("https://example.com/"));
    EXPECT_TRUE(log_->contains("Could not open web address \"https://example.com/\"", LogLevel::Warning));
}

TEST_F(LinuxDeviceServicesTest, VibrationAndScreenSleepAreLogged) {
    auto device = make();
    device.vibrate();
    EXPECT_TRUE(log_->contains("Vibrate", LogLevel::Info));

    EXPECT_FALSE(device.neverSleep());
    device.setNeverSleep(true);
    EXPECT_TRUE(device.neverSleep());
    EXPECT_TRUE(log_->contains("Screen sleep: never", LogLevel::Info));
    device.setNeverSleep(false);
    EXPECT_FALSE(device.neverSleep());
    EXPECT_TRUE(log_->contains("Screen sleep: system setting", LogLevel::Info));
}

} // namespace
} // namespace limber

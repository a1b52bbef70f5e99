#pragma once
// Device services a test scripts by hand: it sets the reachability, decides
// whether opening an address succeeds, and reads back every request.
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"
#include "engine/device/WebAddress.h"

namespace limber {

class FakeDeviceServices : public DeviceServices {
public:
    NetworkReachability reachability() override {
        ++reachabilityQueries_;
        return reachability_;
    }
    void vibrate() override { ++vibrations_; }
    void setNeverSleep(bool neverSleep) override {
        neverSleep_ = neverSleep;
        neverSleepRequests_.push_back(neverSleep);
    }
    bool neverSleep() const override { return neverSleep_; }
    // Records every request; succeeds as the real services would unless a
    // result has been scripted.
    bool openUrl(const std::string& url) override {
        openedUrls_.push_back(url);
        return openUrlResult_.value_or(isOpenableWebAddress(url));
    }

    void setReachability(NetworkReachability reachability) { reachability_ = reachability; }
    void setOpenUrlResult(std::optional<bool> result) { openUrlResult_ = result; }

    int reachabilityQueries() const { return reachabilityQueries_; }
    int vibrations() const { return vibrations_; }
    const std::vector<bool>& neverSleepRequests() const { return neverSleepRequests_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<bool> openUrlResult_;
    bool neverSleep_ = false;
    int reachabilityQueries_ = 0;
    int vibrations_ = 0;
    std::vector<bool> neverSleepRequests_;
    std::vector<std::string> openedUrls_;
};

} // namespace limber

/*
 * Answers the game's device requests on a Linux desktop. Reachability comes from a forced value if
 * one is set, otherwise from a probe whose last result is kept until the interval has passed. An
 * address must pass the check before the launcher sees it, and each outcome is logged. Vibration
 * and screen sleep do no more than write a log line, apart from the sleep setting being
 * remembered.
 */
#include "platform/device/LinuxDeviceServices.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/device/WebAddress.h"
#include "platform/device/DetachedProcess.h"
#include "platform/device/LinuxNetworkProbe.h"

namespace limber {

namespace {
// Anything longer would mean never noticing the network again.
constexpr double maxProbeIntervalSeconds = 3600;

std::chrono::steady_clock::duration probeInterval(double seconds) {
    // The comparison is false for NaN, so NaN, zero and negative values all become 0, which makes
    // each unforced query probe afresh. The cap also keeps the cast to clock ticks from
    // overflowing.
    double kept = seconds > 0 ? std::min(seconds, maxProbeIntervalSeconds) : 0.0;  // NaN too
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kept));
}
} // namespace

LinuxDeviceServices::LinuxDeviceServices(LinuxDeviceServicesDef def)
    : forcedOnline_(def.forcedOnline),
      probe_(std::move(def.probe)),
      launcher_(std::move(def.launcher)),
      probeInterval_(probeInterval(def.probeIntervalSeconds)) {
    if (!probe_) probe_ = [] { return LinuxNetworkProbe().probe(); };
    if (!launcher_) launcher_ = &LinuxDeviceServices::launchWithXdgOpen;
}

NetworkReachability LinuxDeviceServices::reachability() {
    if (forcedOnline_) {
        return *forcedOnline_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    auto now = std::chrono::steady_clock::now();
    // The first query has no earlier time and so must probe. With an interval of 0.5 s, a query
    // 0.2 s after the last probe returns the stored answer.
    if (!lastProbe_ || now - *lastProbe_ >= probeInterval_) {
        lastReachability_ = probe_();
        lastProbe_ = now;
    }
    return lastReachability_;
}

void LinuxDeviceServices::vibrate() { Log::info("Vibrate"); }

void LinuxDeviceServices::setNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    Log::info(neverSleep ? "Screen sleep: never" : "Screen sleep: system setting");
}

bool LinuxDeviceServices::openUrl(const std::string& url) {
    if (!isOpenableWebAddress(url)) {
        Log::warning("Refused to open web address \"" + webAddressForLog(url) + "\"");
        return false;
    }
    if (!launcher_(url)) {
        Log::warning("Could not open web address \"" + webAddressForLog(url) + "\"");
        return false;
    }
    Log::info("Opened web address \"" + webAddressForLog(url) + "\"");
    return true;
}

bool LinuxDeviceServices::launchWithXdgOpen(const std::string& url) {
    // Success means that xdg-open was started, not that a page opened: its exit status is never
    // looked at here.
    SpawnResult result = spawnDetached({"xdg-open", url});
    if (!result.started()) {
        Log::warning(std::string("Could not start xdg-open: ") + std::strerror(result.error));
    }
    return result.started();
}

} // namespace limber

#pragma once
// Device services of a Linux desktop: reachability from the kernel's routes,
// web addresses through xdg-open, vibration and screen sleep as log lines.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/device/DeviceServices.h"

namespace limber {

struct LinuxDeviceServicesDef {
    // Set from --online (true) or --offline (false); overrides the real state.
    std::optional<bool> forcedOnline;
    // Measures the real state; empty means LinuxNetworkProbe on this machine.
    std::function<NetworkReachability()> probe;
    // Starts the handler for an address that passed the checks; returns
    // whether it started. Empty means xdg-open, not waited for.
    std::function<bool(const std::string& url)> launcher;
    // The game polls reachability every frame while it waits for a network;
    // the kernel is asked at most this often.
    double probeIntervalSeconds = 0.5;
};

class LinuxDeviceServices : public DeviceServices {
public:
    explicit LinuxDeviceServices(LinuxDeviceServicesDef def = {});

    NetworkReachability reachability() override;
    void vibrate() override;
    void setNeverSleep(bool neverSleep) override;
    bool neverSleep() const override { return neverSleep_; }
    bool openUrl(const std::string& url) override;

    void setForcedOnline(std::optional<bool> forcedOnline) { forcedOnline_ = forcedOnline; }
    std::optional<bool> forcedOnline() const { return forcedOnline_; }

    // The default launcher: xdg-open URL, detached and reaped in the background.
    static bool launchWithXdgOpen(const std::string& url);

private:
    std::optional<bool> forcedOnline_;
    std::function<NetworkReachability()> probe_;
    std::function<bool(const std::string&)> launcher_;
    std::chrono::steady_clock::duration probeInterval_;
    std::optional<std::chrono::steady_clock::time_point> lastProbe_;
    NetworkReachability lastReachability_ = NetworkReachability::NotReachable;
    bool neverSleep_ = false;
};

} // namespace limber

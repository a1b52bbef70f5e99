#pragma once
// What the game may ask of the device it runs on. The platform layer provides
// the real implementation; tests use FakeDeviceServices.
#include <string>
#include <string_view>

namespace limber {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

std::string_view networkReachabilityName(NetworkReachability reachability);

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Whether some network is there; says nothing about the internet answering.
    virtual NetworkReachability reachability() = 0;

    // One short vibration of the platform's default length.
    virtual void vibrate() = 0;

    // True keeps the screen on; false hands the timeout back to the system setting.
    virtual void setNeverSleep(bool neverSleep) = 0;
    virtual bool neverSleep() const = 0;

    // Opens an http or https address with the device's default handler.
    // Returns false when the address is refused or the handler cannot start.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace limber

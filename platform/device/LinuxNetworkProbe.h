#pragma once
// Network reachability as Linux shows it: a default route (IPv4 or IPv6)
// through an interface, other than loopback, that is up. The parsers take file
// contents so they can be checked against fixed text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace limber {

struct NetworkInterfaceState {
    std::string name;
    std::string operState;  // contents of /sys/class/net/NAME/operstate
    std::string flags;      // contents of /sys/class/net/NAME/flags, e.g. "0x1003"
};

class LinuxNetworkProbe {
public:
    // root is prefixed to /proc and /sys, so a folder laid out like them can stand in.
    explicit LinuxNetworkProbe(std::string root = "/");

    // Reads the machine's routes and interfaces now.
    NetworkReachability probe() const;

    // Interfaces that carry a usable default route, in file order.
    static std::vector<std::string> ipv4DefaultRouteInterfaces(std::string_view procNetRoute);
    static std::vector<std::string> ipv6DefaultRouteInterfaces(std::string_view procNetIpv6Route);

    static bool interfaceIsUp(const NetworkInterfaceState& state);

    // Carrier data when every default route goes through a mobile modem,
    // local network when any goes elsewhere, otherwise not reachable.
    static NetworkReachability evaluate(const std::vector<std::string>& defaultRouteInterfaces,
                                        const std::vector<NetworkInterfaceState>& interfaces);

private:
    std::string root_;
};

} // namespace limber

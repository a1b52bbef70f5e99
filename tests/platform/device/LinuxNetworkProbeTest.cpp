/*
 * Checks how the network probe turns kernel text into a reachability answer, first in pieces and
 * then as a whole. The static functions take plain text or structs: two parsers pick the
 * interfaces holding a default route, interfaceIsUp() judges one interface, and evaluate()
 * combines both results. The folder fixture then builds a small proc and sys tree under a
 * temporary root, and probe() reads it from there. The two route tables below serve both the
 * parser tests and the folder tests.
 */
#include "platform/device/LinuxNetworkProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace limber {
namespace {

using Strings = std::vector<std::string>;

// As the kernel writes it: a header, tab separated, padded with spaces.
const char* const ipv4Routes =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT       \n"
    "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0          \n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0            \n"
    "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000080\t0\t0\t0            \n"
    "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0         \n"
    "wwan0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0           \n"
    "broken\t00000000\n"
    "eth1\t00000000\t0101A8C0\tzz\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t00000000\t020200C0\t0003\t0\t0\t200\t00000000\t0\t0\t0\n";

// The second field is the prefix length in hexadecimal, so 40 means /64 and 00 means a default
// route. Only the wlan0 row is a usable default: the last complete lo row also has length 00, but
// its flags 00200200 carry RTF_REJECT (0200) and lack RTF_UP (1). The final row ends before its
// flags and interface name.
const char* const ipv6Routes =
    "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000002 00000000 00000003    wlan0\n"
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00\n";

TEST(LinuxNetworkProbe, FindsIpv4DefaultRoutesThatAreUsable) {
    // The /1 split route of a VPN is not a default route, a route without
    // RTF_UP or with RTF_REJECT is unusable, malformed lines are skipped and
    // an interface with two default routes counts once.
    EXPECT_EQ(LinuxNetworkProbe::ipv4DefaultRouteInterfaces(ipv4Routes), Strings{"eth0"});
    EXPECT_TRUE(LinuxNetworkProbe::ipv4DefaultRouteInterfaces("").empty());
    // A header alone yields nothing, so the word "Iface" is not taken for an interface.
    EXPECT_TRUE(LinuxNetworkProbe::ipv4DefaultRouteInterfaces(
                    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n")
                    .empty());
    // The row has no header above it, uses single spaces and has no final line break, yet it still
    // counts.
    EXPECT_EQ(LinuxNetworkProbe::ipv4DefaultRouteInterfaces("enp3s0 00000000 0100A8C0 0003 0 0 0 00000000 0 0 0"),
              Strings{"enp3s0"});
}

TEST(LinuxNetworkProbe, FindsIpv6DefaultRoutesButNotTheUnreachableOne) {
    // The eth0 row is left out because its prefix is /64, although the route is up.
    EXPECT_EQ(LinuxNetworkProbe::ipv6DefaultRouteInterfaces(ipv6Routes), Strings{"wlan0"});
    EXPECT_TRUE(LinuxNetworkProbe::ipv6DefaultRouteInterfaces("").empty());
}

TEST(LinuxNetworkProbe, DecidesWhichInterfacesAreUp) {
    struct Case {
        NetworkInterfaceState state;
        bool up;
    };
    // The operstate decides first: "up" is enough even with empty flags, while "down", "dormant"
    // and "lowerlayerdown" fail whatever the flags say. For "unknown", which tunnels report, the
    // lowest flag bit decides: 0x1091 has it set and passes, 0x1090 does not, and unreadable flags
    // count as not up. Loopback never passes: "lo" fails even with flags 0x1, and "loop2" fails
    // with the loopback bit 0x8 set in 0x9.
    const Case cases[] = {
        {{"eth0", "up\n", "0x1003\n"}, true},
        {{"eth0", "up", ""}, true},
        {{"eth0", "down\n", "0x1002\n"}, false},
        {{"wlan0", "dormant\n", "0x1003\n"}, false},
        {{"eth0", "lowerlayerdown\n", "0x1003\n"}, false},
        {{"tun0", "unknown\n", "0x1091\n"}, true},
        {{"tun0", "unknown\n", "0x1090\n"}, false},
        {{"tun0", "unknown\n", "garbage"}, false},
        {{"lo", "unknown\n", "0x9\n"}, false},
        {{"lo", "up\n", "0x1\n"}, false},
        {{"loop2", "up\n", "0x9\n"}, false},
        {{"eth0", "", ""}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinuxNetworkProbe::interfaceIsUp(c.state), c.up)
            << c.state.name << " " << c.state.operState << " " << c.state.flags;
    }
}

TEST(LinuxNetworkProbe, ReachableOnlyThroughADefaultRouteOnAnInterfaceThatIsUp) {
    const NetworkInterfaceState ethUp{"eth0", "up\n", "0x1003\n"};
    const NetworkInterfaceState ethDown{"eth0", "down\n", "0x1002\n"};
    const NetworkInterfaceState wlanUp{"wlan0", "up\n", "0x1003\n"};
    const NetworkInterfaceState modemUp{"wwan0", "up\n", "0x1091\n"};
    const NetworkInterfaceState loopback{"lo", "unknown\n", "0x9\n"};
    struct Case {
        const char* what;
        Strings routes;
        std::vector<NetworkInterfaceState> interfaces;
        NetworkReachability expected;
    };
    // An interface counts only if it is both named in the routes and up in the list; one missing
    // from the list counts as not up. When a modem and a wireless link both qualify, the local
    // network is reported, not the carrier.
    const Case cases[] = {
        {"no default route, interface up", {}, {ethUp, wlanUp}, NetworkReachability::NotReachable},
        {"default route, interface down", {"eth0"}, {ethDown}, NetworkReachability::NotReachable},
        {"default route, interface unknown", {"eth0"}, {wlanUp}, NetworkReachability::NotReachable},
        {"default route over loopback", {"lo"}, {loopback}, NetworkReachability::NotReachable},
        {"wired", {"eth0"}, {ethUp}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"down wired, up wireless", {"eth0", "wlan0"}, {ethDown, wlanUp},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"modem only", {"wwan0"}, {modemUp}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"modem and wireless", {"wwan0", "wlan0"}, {modemUp, wlanUp},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinuxNetworkProbe::evaluate(c.routes, c.interfaces), c.expected) << c.what;
    }
}

// Gives each test its own root folder, named after the process id and the test, so parallel runs
// do not share files.
class LinuxNetworkProbeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("limber-netprobe-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run could otherwise add stray
        // interfaces or routes.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "proc/net");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
    // before the next statement reads it.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Calling this again for the same name overwrites its state, which is how a test takes an
    // interface down.
    void addInterface(const std::string& name, const std::string& oper, const std::string& flags) {
        write("sys/class/net/" + name + "/operstate", oper + "\n");
        write("sys/class/net/" + name + "/flags", flags + "\n");
    }

    std::filesystem::path root_;
};

// One probe object serves all steps, so each probe() call has to read the files anew.
TEST_F(LinuxNetworkProbeFolder, ReadsRoutesAndInterfaceStateFromTheFiles) {
    LinuxNetworkProbe probe(root_.string());
    EXPECT_EQ(probe.probe(), NetworkReachability::NotReachable) << "no files at all";

    addInterface("eth0", "up", "0x1003");
    addInterface("wlan0", "up", "0x1003");
    EXPECT_EQ(probe.probe(), NetworkReachability::NotReachable) << "interfaces up but no route";

    // The only usable default route in this table goes over wlan0; eth0 has just a /64 route
    // there.
    write("proc/net/ipv6_route", ipv6Routes);
    EXPECT_EQ(probe.probe(), NetworkReachability::ReachableViaLocalAreaNetwork) << "IPv6-only network";

    // With wlan0 down the answer drops to not reachable although eth0 is still up, because no
    // default route uses eth0 yet.
    addInterface("wlan0", "down", "0x1002");
    EXPECT_EQ(probe.probe(), NetworkReachability::NotReachable);

    // This table adds a default route over eth0, so the answer no longer depends on wlan0.
    write("proc/net/route", ipv4Routes);
    EXPECT_EQ(probe.probe(), NetworkReachability::ReachableViaLocalAreaNetwork) << "IPv4 over eth0";
}

TEST_F(LinuxNetworkProbeFolder, IgnoresRouteInterfaceNamesThatLeaveTheFolder) {
    // A name such as ".." would make the probe read operstate from elsewhere.
    write("sys/class/operstate", "up\n");
    write("sys/class/flags", "0x1003\n");
    write("proc/net/route", "..\t00000000\t00000000\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    EXPECT_EQ(LinuxNetworkProbe(root_.string()).probe(), NetworkReachability::NotReachable);
}

} // namespace
} // namespace limber

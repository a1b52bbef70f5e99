/*
 * Decides reachability from text the kernel publishes under /proc and /sys. The probe collects the
 * interfaces with default routes from the IPv4 table, adds those from the IPv6 table, reads the
 * state of each one and hands both lists to the evaluation. Parsing and evaluation touch no files,
 * and a file that can't be opened counts as empty text, so missing data leads towards "not
 * reachable" rather than to an error.
 */
#include "platform/device/LinuxNetworkProbe.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

namespace limber {

namespace {

constexpr unsigned long routeUp = 0x0001;      // RTF_UP
constexpr unsigned long routeReject = 0x0200;  // RTF_REJECT: an "unreachable" route
constexpr unsigned long interfaceUp = 0x1;     // IFF_UP
constexpr unsigned long interfaceLoopback = 0x8;  // IFF_LOOPBACK
// A multiple of the 4096-byte read buffer, so reading stops after at most 256 full blocks, exactly
// at this limit.
constexpr std::size_t maxFileBytes = 1 << 20;

// Interface names the kernel gives mobile-data modems.
constexpr std::array<std::string_view, 3> carrierPrefixes{"wwan", "rmnet", "ccmni"};

std::vector<std::string_view> splitWhitespace(std::string_view line) {
    // The tokens are views into the line and stay valid only while the text behind it lives;
    // callers copy what they keep.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave start at the end of the line, which must not add an empty token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

template <typename Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Without a newline, end is npos and substr yields the whole remainder, so a last line
        // lacking its newline is still handled.
        fn(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::optional<unsigned long> parseHex(std::string_view text) {
    // from_chars does not accept a 0x prefix in base 16, so it is removed first: "0x1003" is
    // parsed as "1003" and gives 4099.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty()) return std::nullopt;
    unsigned long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Trailing characters and values too large for the type make the whole text invalid, instead
    // of giving a partial number.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isAllZeroHex(std::string_view text) {
    // all_of is true for an empty range, so the explicit check keeps an empty field from passing
    // as zero.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}

bool usableRouteFlags(std::string_view flagsText) {
    auto flags = parseHex(flagsText);
    // Flags of 0003 pass; 0201 fails because the reject bit is set although the route is up;
    // unreadable flags fail too.
    return flags && (*flags & routeUp) && !(*flags & routeReject);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

bool isCarrierInterface(std::string_view name) {
    return std::any_of(carrierPrefixes.begin(), carrierPrefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// Route files name the interface; refuse anything that would leave /sys/class/net.
bool isPlainInterfaceName(std::string_view name) {
    // The kernel limits interface names to 15 characters plus a terminator.
    return !name.empty() && name.size() < 16 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void addUnique(std::vector<std::string>& names, std::string_view name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

// Files in /proc don't report a useful size, so the content is read block by block until a read
// comes up short.
std::string readSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    std::array<char, 4096> buffer{};
    while (in && text.size() < maxFileBytes) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The final read usually fails at end of file but has still delivered bytes; gcount says
        // how many are real.
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

} // namespace

LinuxNetworkProbe::LinuxNetworkProbe(std::string root) : root_(std::move(root)) {}

std::vector<std::string> LinuxNetworkProbe::ipv4DefaultRouteInterfaces(std::string_view procNetRoute) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
    std::vector<std::string> names;
    forEachLine(procNetRoute, [&](std::string_view line) {
        auto t = splitWhitespace(line);
        if (t.size() < 8 || t[0] == "Iface") return;
        if (isAllZeroHex(t[1]) && isAllZeroHex(t[7]) && usableRouteFlags(t[3])) addUnique(names, t[0]);
    });
    return names;
}

std::vector<std::string> LinuxNetworkProbe::ipv6DefaultRouteInterfaces(std::string_view procNetIpv6Route) {
    // destination prefix-length source prefix-length next-hop metric refcnt use flags device
    std::vector<std::string> names;
    forEachLine(procNetIpv6Route, [&](std::string_view line) {
        auto t = splitWhitespace(line);
        if (t.size() < 10) return;
        // Here the second field is the prefix length, so all zeros means ::/0. The flags and the
        // device are the last two of the ten fields.
        if (isAllZeroHex(t[0]) && isAllZeroHex(t[1]) && usableRouteFlags(t[8])) addUnique(names, t[9]);
    });
    return names;
}

bool LinuxNetworkProbe::interfaceIsUp(const NetworkInterfaceState& state) {
    if (state.name == "lo") return false;
    // The sysfs text ends in a newline, which would make the parse fail if it were not trimmed.
    auto flags = parseHex(trimmed(state.flags));
    if (flags && (*flags & interfaceLoopback)) return false;
    std::string_view oper = trimmed(state.operState);
    // An "up" state is enough even when the flags could not be read; "unknown" needs the
    // interface-up bit as well.
    if (oper == "up") return true;
    // Tunnels (VPNs) and some virtual links never report an operational state.
    return oper == "unknown" && flags && (*flags & interfaceUp);
}

NetworkReachability LinuxNetworkProbe::evaluate(const std::vector<std::string>& defaultRouteInterfaces,
                                                const std::vector<NetworkInterfaceState>& interfaces) {
    bool carrier = false;
    for (const auto& name : defaultRouteInterfaces) {
        auto it = std::find_if(interfaces.begin(), interfaces.end(),
                               [&](const NetworkInterfaceState& s) { return s.name == name; });
        // A route whose interface has no collected state, or is down, counts for nothing.
        if (it == interfaces.end() || !interfaceIsUp(*it)) continue;
        // The first working interface that is no modem settles the answer. With wwan0 and eth0
        // both up the result is local network in either order; with wwan0 alone it is carrier
        // data.
        if (!isCarrierInterface(name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability LinuxNetworkProbe::probe() const {
    std::filesystem::path root(root_);
    // The right-hand paths are relative on purpose: joining an absolute path would replace root.
    std::vector<std::string> routes = ipv4DefaultRouteInterfaces(readSmallFile(root / "proc/net/route"));
    for (auto& name : ipv6DefaultRouteInterfaces(readSmallFile(root / "proc/net/ipv6_route")))
        addUnique(routes, name);

    std::vector<NetworkInterfaceState> interfaces;
    for (const auto& name : routes) {
        // A skipped name stays in routes, but evaluate finds no state for it and passes over it.
        if (!isPlainInterfaceName(name)) continue;
        std::filesystem::path dir = root / "sys/class/net" / name;
        interfaces.push_back({name, readSmallFile(dir / "operstate"), readSmallFile(dir / "flags")});
    }
    return evaluate(routes, interfaces);
}

} // namespace limber

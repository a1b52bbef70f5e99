/*
 * Decides whether an address may be opened and prepares addresses for the log.
 * isOpenableWebAddress() checks length and characters first, then the scheme, then passes the part
 * up to the path, query or fragment to isValidAuthority(), which splits host from port. The checks
 * work on views into the caller's text and allocate nothing. webAddressForLog() is independent of
 * them and also accepts addresses that were refused.
 */
#include "engine/device/WebAddress.h"

#include <cstddef>

namespace limber {

namespace {

constexpr std::size_t maxAddressLength = 8192;
constexpr std::size_t maxLoggedLength = 200;

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Printable ASCII minus the characters an address never carries unescaped.
bool isAddressChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, the second one catches them.
    if (c <= ' ' || c >= 0x7f) return false;
    switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
        return false;
    default:
        return true;
    }
}

// Only `a` is lowered, so `b` must be given in lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

bool isValidPort(std::string_view port) {
    // Five digits keep the value at 99999 or less, so it cannot overflow before the range test.
    // "65535" passes, "65536" does not, and a colon with nothing after it is refused.
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 65535;
}

// Dotted IPv4 addresses pass here too. Percent escapes are refused in a host.
bool isValidRegisteredName(std::string_view host) {
    if (host.empty() || !isAlnum(host.front())) return false;
    for (char c : host) {
        if (!isAlnum(c) && c != '-' && c != '.' && c != '_' && c != '~') return false;
    }
    return true;
}

// Checks the character set only, not the grouping of the digits.
bool isValidIpLiteral(std::string_view inside) {
    if (inside.empty()) return false;
    for (char c : inside) {
        if (!isHexDigit(c) && c != ':' && c != '.') return false;
    }
    return true;
}

bool isValidAuthority(std::string_view authority) {
    // Credentials in an address only ever serve to disguise its real host.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host;
    std::string_view rest;
    // Brackets come first because an IPv6 address contains colons of its own: "[::1]:8080" gives
    // "::1" inside and ":8080" as the rest.
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        if (!isValidIpLiteral(authority.substr(1, close - 1))) return false;
        rest = authority.substr(close + 1);
    } else {
        std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (!isValidRegisteredName(host)) return false;
        // The rest keeps its colon, so both branches share the port check below. A second colon
        // lands in the port and fails as a non-digit.
        rest = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
    }
    if (rest.empty()) return true;
    return rest.front() == ':' && isValidPort(rest.substr(1));
}

} // namespace

bool isOpenableWebAddress(std::string_view address) {
    if (address.empty() || address.size() > maxAddressLength) return false;
    for (char c : address) {
        if (!isAddressChar(c)) return false;
    }
    std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    std::string_view scheme = address.substr(0, schemeEnd);
    if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https")) return false;
    std::string_view afterScheme = address.substr(schemeEnd + 3);
    std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    return isValidAuthority(authority);
}

std::string webAddressForLog(std::string_view address) {
    std::string out;
    std::size_t shown = address.size() < maxLoggedLength ? address.size() : maxLoggedLength;
    out.reserve(shown + 3);
    for (std::size_t i = 0; i < shown; ++i) {
        char c = address[i];
        // Spaces are kept here, although isAddressChar() refuses them.
        out.push_back(c < ' ' || c >= 0x7f ? '?' : c);
    }
    if (shown < address.size()) out += "...";
    return out;
}

} // namespace limber

#pragma once
// Web addresses reach us from content and remote values, so they are checked
// before anything is handed to the operating system.
#include <string>
#include <string_view>

namespace limber {

// True for an absolute http or https address (scheme in any case) with a
// non-empty host and only printable ASCII that may appear in an address.
bool isOpenableWebAddress(std::string_view address);

// The address made safe to write into one log line: control characters and
// non-ASCII bytes become '?', and a long address is cut short.
std::string webAddressForLog(std::string_view address);

} // namespace limber

/*
 * Builds the message for a failed check, then either logs it and returns false, when NDEBUG is
 * defined, or prints it to stderr and aborts.
 */
#include "engine/core/Check.h"

#include "engine/core/Log.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace limber::detail {

bool checkFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::string text = "Check failed: " + std::string(message) + " (" + condition + " at " + file + ":" +
                       std::to_string(line) + ")";
#ifdef NDEBUG
    Log::error(text);
#else
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
#endif
    return false;
}

bool serviceMissing(const std::type_info& type, const char* file, int line) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangled text is copied before it is freed; if demangling fails, the raw type name is
    // used.
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return checkFailed("service", "no " + name + " was provided", file, line);
}

} // namespace limber::detail

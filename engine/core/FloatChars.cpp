/*
 * Writes a float or double as the shortest text that reads back to the same value, and parses such
 * text. The portable functions do it with snprintf and strtod and are compiled in every build. The
 * outer functions use the standard library where it has the floating-point forms and the portable
 * ones otherwise.
 */
#include "engine/core/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace limber::FloatChars {

namespace portable {
namespace {
// Precision rises until the text reads back equal: 0.25 fails with one digit and stops at two. A
// float is read back as a float, so 0.1f gives "0.1" and not the digits of its double value. At
// most 9 digits are needed for a float and 17 for a double.
template <typename T>
std::to_chars_result shortest(char* first, char* last, T value, int maxDigits) {
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                                  : static_cast<T>(std::strtod(buf, nullptr));
        // NaN never equals itself, so without the second test it would run through all precisions.
        if (back == value || !std::isfinite(value)) break;
    }
    // The text gets no terminating null, as with std::to_chars; if it does not fit, nothing is
    // written.
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

template <typename T>
std::from_chars_result readBack(const char* first, const char* last, T& value) {
    // strtod would skip leading space and accept a '+', which from_chars refuses.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    // The range need not end in a null, which strtod requires, so it is copied.
    std::string text(first, last);
    // No hex: "0x10" reads as the 0 before the x.
    if (const auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    // strtod sets errno on overflow but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const T read = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                              : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The end is carried over from the copy to the caller's text: for "12ab" it points at the 'a'.
    const char* ptr = first + (end - text.c_str());
    // value is left untouched here, as on the other errors.
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
}
} // namespace

std::to_chars_result toChars(char* first, char* last, double value) { return shortest(first, last, value, 17); }
std::to_chars_result toChars(char* first, char* last, float value) { return shortest(first, last, value, 9); }
std::from_chars_result fromChars(const char* first, const char* last, double& value) { return readBack(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, float& value) { return readBack(first, last, value); }
} // namespace portable

#if defined(__cpp_lib_to_chars)
std::to_chars_result toChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result toChars(char* first, char* last, double value) { return portable::toChars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, float value) { return portable::toChars(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return portable::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return portable::fromChars(first, last, value);
}
#endif

} // namespace limber::FloatChars

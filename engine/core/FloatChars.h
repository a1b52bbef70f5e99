#pragma once
// Shortest round-trip text of a double or float and its reading back, as std::to_chars and
// std::from_chars give them. A C++ library without their floating-point forms (the browser
// build's) gets the same values through printf and strtod in the "C" number format.
#include <charconv>
#include <system_error>

namespace limber::FloatChars {

std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
// The whole of [first, last) in from_chars' syntax: no leading space or '+', no hex.
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);

// The printf and strtod forms, which the above use without the library's own.
namespace portable {
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
} // namespace portable

} // namespace limber::FloatChars

#pragma once
// Checks for programmer errors: a dead handle dereferenced, a service the
// code cannot do without, a loop that cannot finish. A debug build stops at
// the first failed check with its message on stderr, so the fault is found
// where it happens; a release build logs it as an error and the caller takes
// the safe way out written next to the check. Broken content is not a
// programmer error: it is logged with its file and path where it is read.
//
//   if (!LIMBER_CHECK(backend, "no audio backend was provided")) return;
//
// The condition is evaluated once, in every build.

#include <string_view>
#include <typeinfo>

namespace limber::detail {
// Logs "Check failed: MESSAGE (CONDITION at FILE:LINE)"; stops a debug build.
bool checkFailed(const char* condition, std::string_view message, const char* file, int line);
// The same for a service of this type that was never provided.
bool serviceMissing(const std::type_info& type, const char* file, int line);
} // namespace limber::detail

#define LIMBER_CHECK(condition, message) \
    (static_cast<bool>(condition) ? true : ::limber::detail::checkFailed(#condition, message, __FILE__, __LINE__))

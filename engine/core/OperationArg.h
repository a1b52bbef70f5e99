#pragma once
#include <string>
#include <variant>

namespace limber {

// The argument an editor-set call carries: none, an int, a float, a string or a bool.
using OperationArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

inline ArgKind argKind(const OperationArg& a) { return static_cast<ArgKind>(a.index()); }

} // namespace limber

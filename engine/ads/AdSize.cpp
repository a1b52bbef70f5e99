/*
 * Words a banner size for the log, leaving out the height of an adaptive size.
 */
#include "engine/ads/AdSize.h"

namespace limber {

std::string AdSize::describe() const {
    if (kind == Kind::AnchoredAdaptive)
        return width == fullWidth ? "adaptive full width" : "adaptive " + std::to_string(width);
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace limber

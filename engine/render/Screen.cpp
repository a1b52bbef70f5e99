/*
 * Finds the runtime's Screen module and clamps sizes: setSize(0, 600) stores 1 by 600, never zero.
 */
#include "engine/render/Screen.h"

#include "engine/core/RuntimeModule.h"

#include <algorithm>

namespace limber {

Screen& Screen::of(Runtime& runtime) { return runtimeModule<Screen>(runtime); }

void Screen::setSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

} // namespace limber

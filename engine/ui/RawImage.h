#pragma once
// A texture drawn over its rectangle, with a sub-rectangle of texture coordinates.
#include "engine/ui/Graphic.h"

#include <string>

namespace limber {

class RawImage : public Graphic {
public:
    std::string texture;               // a texture name; empty draws the colour alone
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f}; // x, y, width, height in texture coordinates
};

} // namespace limber

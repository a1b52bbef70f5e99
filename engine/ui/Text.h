#pragma once
// A line or block of text laid out inside its rectangle. Texts do not catch the
// pointer unless raycastTarget is set, so that labels on top of buttons and
// over the 3D view do not get in the way.
#include "engine/ui/Graphic.h"

#include <string>

namespace limber {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };

    Text() { raycastTarget = false; color = {0.196f, 0.196f, 0.196f, 1.f}; }

    std::string text;
    std::string font; // a font name; empty is the default font
    int fontSize = 14; // canvas units
    Alignment alignment = Alignment::UpperLeft;
    // An outline around every glyph keeps the text readable on any background;
    // none while outlineWidth (canvas units) is 0 or the colour is transparent.
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    float outlineWidth = 0.f;

    // -1, 0, 1 for left, centre, right; and for bottom, middle, top.
    int horizontalAlignment() const { return static_cast<int>(alignment) % 3 - 1; }
    int verticalAlignment() const { return 1 - static_cast<int>(alignment) / 3; }
};

} // namespace limber

#pragma once
// A sprite (or a plain colour when sprite is empty) filling its rectangle,
// optionally only in part: fillAmount 0..1 of it, cut horizontally, vertically
// or as a radial sweep.
#include "engine/ui/Graphic.h"

#include <string>

namespace limber {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite; // a sprite name; empty draws the colour alone
    float fillAmount = 1.f;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the
    // bottom, 1 from the top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360 only
    bool preserveAspect = false;
    // Rounded corners of this radius (canvas units); 0 keeps them square.
    float cornerRadius = 0.f;
    // A raised face: a darker edge of this depth (canvas units) shows below it.
    // On a button, the face and everything on it sink onto the edge while pressed.
    float bevel = 0.f;

    float clampedFill() const { return fillAmount < 0.f ? 0.f : fillAmount > 1.f ? 1.f : fillAmount; }
};

} // namespace limber

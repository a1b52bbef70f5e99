#pragma once
// The picker's saturation/value square: a touch or drag on it moves the marker
// there (clamped to the square) and sets the picker's saturation from left (0)
// to right (1) and its value from bottom (0) to top (1). The square's
// rectangle is centred on its pivot; the marker is a child of it. The marker
// also follows the picker when its colour changes otherwise (a part or a
// swatch chosen), so that it starts on that colour.
//   {"type": "SVImageControl", "fields": {"PickerImage": {"ref": "Picker/SV/Marker"}}}
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace limber {

class ColorPickerControl;
class Image;
class RawImage;
class RectTransform;

class SVImageControl : public Component, public PointerHandler {
public:
    // Editor-set.
    Ref<Image> PickerImage;

    void UpdateColor(const UiPointer& event);

    void onPointerDrag(const UiPointer& pointer) override { UpdateColor(pointer); }
    void onPointerUp(const UiPointer& pointer, bool releasedOver) override {
        if (releasedOver) UpdateColor(pointer); // a click on the square
    }
    void onCreate() override;
    // The marker stands on the picker's colour: the part's own when a part is chosen.
    void onLateUpdate() override;

private:
    void placeMarker(const glm::vec3& local);

    Ref<RawImage> SVImage;
    Ref<ColorPickerControl> CC;
    Ref<RectTransform> rect;
    Ref<RectTransform> pickerTransform;
    float shownSat_ = 0, shownVal_ = 0; // what the marker shows
};

} // namespace limber

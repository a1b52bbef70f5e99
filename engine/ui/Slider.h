#pragma once
// A value between minValue and maxValue set by pressing and dragging along the
// slider's own rectangle. The fill rectangle (if set) is stretched from the
// start edge to the value and the handle rectangle (if set) is anchored at it,
// both inside their parents. onValueChanged is invoked whenever the value
// changes; its calls read the slider's value.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace limber {

class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventList onValueChanged;

    float value() const { return value_; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setValue(float value);
    void setValueWithoutNotify(float value);
    void setNormalizedValue(float normalized);

    void onEnable() override { setValueWithoutNotify(value_); }
    void onPointerDown(const UiPointer& pointer) override { follow(pointer); }
    void onPointerDrag(const UiPointer& pointer) override { follow(pointer); }

private:
    float clampValue(float v) const;
    void follow(const UiPointer& pointer);
    void updateVisuals();

    float value_ = 0.f;
};

} // namespace limber

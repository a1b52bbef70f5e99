/*
 * Keeps a number within a range and shows it by moving the anchors of two optional rectangles.
 * follow turns a pointer position into a fraction, which setNormalizedValue and setValue turn into
 * a clamped value; the visuals are updated next, and onValueChanged fires last, only if the value
 * changed. A value set through the "value" property raises no event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace limber {

template <>
struct EnumNames<Slider::Direction> {
    static const std::vector<std::pair<Slider::Direction, const char*>>& values() {
        static const std::vector<std::pair<Slider::Direction, const char*>> v{
            {Slider::Direction::LeftToRight, "LeftToRight"},
            {Slider::Direction::RightToLeft, "RightToLeft"},
            {Slider::Direction::BottomToTop, "BottomToTop"},
            {Slider::Direction::TopToBottom, "TopToBottom"}};
        return v;
    }
};

LIMBER_COMPONENT(Slider) {
    type.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .property("value", &Slider::setValueWithoutNotify)
        .operation("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp; it and both infinities become the lower limit.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
    updateVisuals();
}

void Slider::setValue(float value) {
    float before = value_;
    setValueWithoutNotify(value);
    // Compared after clamping and rounding, so a drag beyond the end does not fire again and
    // again.
    if (value_ != before) onValueChanged.invoke();
}

void Slider::setNormalizedValue(float normalized) { setValue(minValue + (maxValue - minValue) * normalized); }

void Slider::follow(const UiPointer& pointer) {
    if (!interactable) return;
    auto* rect = sceneObject().getComponent<RectTransform>();
    if (!rect) return;
    // Lays out first, so the rectangle is current even if something moved this frame.
    Rect r = rect->screenRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float extent = vertical ? r.height : r.width;
    if (extent <= 0.f) return;
    float t = vertical ? (pointer.position.y - r.y) / extent : (pointer.position.x - r.x) / extent;
    t = std::clamp(t, 0.f, 1.f);
    // With a rectangle 200 wide from x 100, a pointer at 150 gives 0.25, or 0.75 from right to
    // left.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Only the anchors along the slider's axis change. At 0.25 the fill spans 0 to 0.25, or 0.75
    // to 1 when reversed.
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
        fill->anchorMax[axis] = reversed ? 1.f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1.f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

} // namespace limber

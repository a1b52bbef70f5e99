#include "engine/ui/OrientationLayout.h"

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace limber {

namespace {
[[maybe_unused]] const bool placementFieldsRegistered = [] {
    using F = StructFields<RectPlacement>;
    F::add("anchorMin", &RectPlacement::anchorMin);
    F::add("anchorMax", &RectPlacement::anchorMax);
    F::add("anchoredPosition", &RectPlacement::anchoredPosition);
    F::add("sizeDelta", &RectPlacement::sizeDelta);
    F::add("pivot", &RectPlacement::pivot);
    return true;
}();
} // namespace

LIMBER_COMPONENT(OrientationLayout) {
    type.field("portrait", &OrientationLayout::portrait).field("landscape", &OrientationLayout::landscape);
}

void OrientationLayout::apply(bool portraitScreen) {
    applied_ = portraitScreen ? 1 : 0;
    RectTransform* rect = sceneObject().getComponent<RectTransform>();
    if (!rect) return;
    const RectPlacement& p = portraitScreen ? portrait : landscape;
    rect->set(p.anchorMin, p.anchorMax, p.anchoredPosition, p.sizeDelta, p.pivot);
}

void OrientationLayout::onEnable() { apply(Screen::of(runtime()).portrait()); }

void OrientationLayout::onLateUpdate() {
    const bool portraitScreen = Screen::of(runtime()).portrait();
    if (applied_ != (portraitScreen ? 1 : 0)) apply(portraitScreen);
}

} // namespace limber

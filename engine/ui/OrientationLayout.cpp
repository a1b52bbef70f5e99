/*
 * Copies one of two stored placements into the object's RectTransform, chosen by the screen's
 * orientation. appliedPortrait_ holds the orientation last handled: onEnable clears it and applies
 * at once, and onLateUpdate applies again only when the screen differs from it.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace limber {

namespace {
// The bool exists only so that its initialiser registers the fields at start-up.
[[maybe_unused]] const bool placementFields = [] {
    StructFields<RectPlacement>::add("anchorMin", &RectPlacement::anchorMin);
    StructFields<RectPlacement>::add("anchorMax", &RectPlacement::anchorMax);
    StructFields<RectPlacement>::add("anchoredPosition", &RectPlacement::anchoredPosition);
    StructFields<RectPlacement>::add("sizeDelta", &RectPlacement::sizeDelta);
    StructFields<RectPlacement>::add("pivot", &RectPlacement::pivot);
    return true;
}();
} // namespace

LIMBER_COMPONENT(OrientationLayout) {
    type.field("portrait", &OrientationLayout::portrait).field("landscape", &OrientationLayout::landscape);
}

void OrientationLayout::apply() {
    bool isPortrait = Screen::of(runtime()).portrait();
    auto* rect = sceneObject().getComponent<RectTransform>();
    if (!rect) {
        if (!appliedPortrait_) Log::warning("OrientationLayout on " + sceneObject().path() + " has no RectTransform to place");
        // Recorded even though nothing was placed, so that onLateUpdate does not retry every frame
        // and the warning comes once per enabling.
        appliedPortrait_ = isPortrait;
        return;
    }
    const RectPlacement& p = isPortrait ? portrait : landscape;
    rect->set(p.anchorMin, p.anchorMax, p.anchoredPosition, p.sizeDelta, p.pivot);
    appliedPortrait_ = isPortrait;
}

void OrientationLayout::onEnable() {
    appliedPortrait_.reset();
    apply();
}

void OrientationLayout::onLateUpdate() {
    if (appliedPortrait_ != Screen::of(runtime()).portrait()) apply();
}

} // namespace limber

/*
 * Works out how many pixels one canvas unit covers and writes that scale, with the screen's
 * centre, into the canvas's transform. scaleFactor() is the base: localRect() divides the screen
 * size by it and applyScreen() multiplies it in. Enabling registers the canvas with the UiSystem
 * and then places it; a canvas below another enabled one leaves its transform alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace limber {

template <>
struct EnumNames<Canvas::ScaleMode> {
    static const std::vector<std::pair<Canvas::ScaleMode, const char*>>& values() {
        static const std::vector<std::pair<Canvas::ScaleMode, const char*>> v{
            {Canvas::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {Canvas::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
        return v;
    }
};

LIMBER_COMPONENT(Canvas) {
    type.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("keepReferenceInView", &Canvas::keepReferenceInView)
        .field("scaleFactor", &Canvas::constantScaleFactor)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
    glm::vec2 screen = Screen::of(runtime()).size();
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1280x720 reference, a 2560x720 screen and a match of 0.5, the logs are 1 and 0, which
    // gives 2^0.5, about 1.41.
    float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    if (!keepReferenceInView) return scale;
    float longSide = std::max(referenceResolution.x, referenceResolution.y);
    float shortSide = std::min(referenceResolution.x, referenceResolution.y);
    glm::vec2 turned = screen.x < screen.y ? glm::vec2(shortSide, longSide) : glm::vec2(longSide, shortSide);
    // On a 2400x1080 screen with a 1280x720 reference, following the width gives 1.875, which
    // would need 1350 pixels of height; the cap lowers it to 1.5.
    return std::min(scale, std::min(screen.x / turned.x, screen.y / turned.y));
}

Rect Canvas::localRect() const {
    glm::vec2 size = Screen::of(runtime()).size() / scaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Rect Canvas::screenRect() const {
    glm::vec2 size = Screen::of(runtime()).size();
    return {0.f, 0.f, size.x, size.y};
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::applyScreen() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    float scale = scaleFactor();
    Transform* parent = t.parent();
    glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.f);
    // Keeps a parent flattened to zero scale from causing a division by zero.
    auto safe = [](float s) { return std::abs(s) < 1e-6f ? 1e-6f : s; };
    // Dividing by the parent's scale cancels it: a factor of 1.5 under a parent scaled by 2 is
    // stored as 0.75.
    t.setLocalScale({scale / safe(parentScale.x), scale / safe(parentScale.y), 1.f / safe(parentScale.z)});
    t.setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    glm::vec2 centre = Screen::of(runtime()).size() * 0.5f;
    t.setPosition({centre.x, centre.y, 0.f});
}

void Canvas::onEnable() {
    UiSystem::of(runtime()).addCanvas(this);
    applyScreen();
}

void Canvas::onDisable() { UiSystem::of(runtime()).removeCanvas(this); }

} // namespace limber

#pragma once
// The root of a UI tree drawn over the screen. Its children's RectTransforms lay
// out in canvas units; the canvas maps them to pixels by its scale factor.
//
// The canvas sets its own transform: world position at the screen's centre, no
// rotation, and a uniform scale equal to scaleFactor(), so the world position of
// anything under it is its position in screen pixels (a move tween of a UI
// element to another element's world position therefore lands on it).
//
// A canvas below another canvas is part of that canvas's tree: only root
// canvases are sorted by sortingOrder (higher draws on top; equal orders keep
// the order in which they were switched on).
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace limber {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.f, 720.f};
    // 0 follows the width, 1 the height, in between blends them (logarithmically).
    float matchWidthOrHeight = 0.f;
    // Never scale the reference rectangle (turned to the screen's orientation) past the
    // screen: on a phone's long, narrow screen the blended scale would push a layout made
    // for the reference off its edges.
    bool keepReferenceInView = false;
    float constantScaleFactor = 1.f; // used by ConstantPixelSize
    int sortingOrder = 0;

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units, centred on its pivot (the screen centre).
    Rect localRect() const;
    // The canvas's rectangle in pixels: the whole screen.
    Rect screenRect() const;
    // No enabled canvas above it.
    bool isRootCanvas() const;
    // Writes the canvas's transform for the current screen.
    void applyScreen();

    void onEnable() override;
    void onDisable() override;
};

} // namespace limber

#pragma once
// Layout of a UI element inside its parent's rectangle (the parent's
// RectTransform, or the canvas), in canvas units.
//
//   anchorMin, anchorMax: corners of the anchor box as fractions of the parent's
//       rectangle ((0, 0) bottom-left, (1, 1) top-right). Equal anchors pin the
//       element to a point; different anchors stretch it with the parent.
//   sizeDelta: the element's size minus the anchor box's size (its plain size
//       when the anchors are equal).
//   pivot: the point of the element, as a fraction of its own size, that sits at
//       the anchor reference point plus anchoredPosition, and about which it
//       scales and rotates.
//
// The RectTransform owns its object's local x and y: layout writes them. When
// something else moves the transform (a tween, setPosition), the move is taken
// over into anchoredPosition at the next layout, so that the element stays where
// it was put. Local z, rotation and scale are the transform's own and apply
// about the pivot. A parent that has neither a RectTransform nor a Canvas counts
// as an empty rectangle at its origin.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace limber {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};

    // The element's rectangle in its own local units, relative to its pivot.
    Rect localRect() const;
    glm::vec2 size() const { return localRect().size(); }
    // Where layout puts the pivot in the parent's local units.
    glm::vec2 layoutPosition() const;
    // The rectangle in screen pixels (bottom-left origin). Lays out the chain
    // from the canvas down first, so it is correct even before a frame ran.
    // With rotation, the axis-aligned box around the turned rectangle.
    Rect screenRect();
    // The four corners in screen pixels, turned and scaled as drawn: bottom-left,
    // top-left, top-right, bottom-right of the element. Lays out like screenRect.
    std::array<glm::vec2, 4> screenCorners();
    // A screen point (pixels, z 0) in this element's local units, relative to its
    // pivot as localRect() is: the inverse of what drawing does. Lays out like screenRect.
    glm::vec3 screenPointToLocal(const glm::vec2& screenPoint);
    // The root canvas this element is drawn on, if any.
    Canvas* rootCanvas() const;

    // As of the last layout pass (UiSystem::layout, which runs before input is
    // delivered, after the frame's updates and at the start of collectDrawOrder):
    // cheap, for drawing and hit-testing.
    Rect laidOutLocalRect() const { return laidOutRect_; }
    std::array<glm::vec2, 4> laidOutScreenCorners() const;
    Rect laidOutScreenRect() const;

    // Writes the transform's local x, y from the layout (see above).
    void applyLayout();
    // The same, given the parent's rectangle (the layout pass walks down with it).
    void applyLayoutIn(const Rect& parentRect);
    // applyLayoutIn for an object known to lie under a root canvas, so not one itself:
    // the layout pass's walk down a canvas skips looking for one on every object.
    void applyLayoutUnderCanvas(const Rect& parentRect);
    // Convenience for code: anchors, pivot and size in one call.
    void set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
             glm::vec2 pivot = {0.5f, 0.5f});

    // The rectangle of a scene object as a layout parent, in its local units.
    static Rect parentRectOf(const SceneObject* parent);

private:
    std::optional<glm::vec2> applied_; // the local x, y layout last wrote
    Rect laidOutRect_;
};

} // namespace limber

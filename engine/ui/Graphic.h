#pragma once
// Base of the drawn UI elements. Each sits on an object with a RectTransform
// and fills that rectangle; a raycast target also catches the pointer there.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace limber {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.f, 1.f, 1.f, 1.f}; // RGBA, 0..1
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* rootCanvas() const;
    // Empty when the object has no RectTransform.
    Rect screenRect() const;

    void onEnable() override;

protected:
    Graphic() = default;

private:
    bool warnedNoRect_ = false;
};

} // namespace limber

/*
 * Base for drawn elements that takes its rectangle and root canvas from the RectTransform on the
 * same object, looked up on each call. Without one, it reports no canvas and a default Rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace limber {

LIMBER_COMPONENT(Graphic) {
    type.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return sceneObject().getComponent<RectTransform>(); }

Canvas* Graphic::rootCanvas() const {
    RectTransform* r = rectTransform();
    return r ? r->rootCanvas() : nullptr;
}

Rect Graphic::screenRect() const {
    RectTransform* r = rectTransform();
    return r ? r->screenRect() : Rect{};
}

void Graphic::onEnable() {
    if (rectTransform() || warnedNoRect_) return;
    // Not reset on disable, so switching the object on again does not repeat the warning.
    warnedNoRect_ = true;
    Log::warning(std::string(typeName()) + " on \"" + sceneObject().path() + "\" has no RectTransform; it is not drawn");
}

} // namespace limber

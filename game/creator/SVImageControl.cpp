/*
 * Turns a pointer position on the square into saturation and value for the colour picker, and the
 * picker's values back into a marker position. Both directions meet in placeMarker, and the last
 * pair shown is remembered so that late updates act only on changes made elsewhere.
 */
#include "game/creator/SVImageControl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ColorHsv.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/creator/ColorPickerControl.h"

#include <algorithm>

namespace limber {

LIMBER_COMPONENT(SVImageControl) { type.field("PickerImage", &SVImageControl::PickerImage); }

void SVImageControl::onCreate() {
    SVImage = Ref<RawImage>(sceneObject().getComponent<RawImage>());
    ColorPickerControl* picker = instanceOf<ColorPickerControl>();
    // A picker that is inactive at this moment is not used: the marker then still follows touches,
    // but no colour is set.
    CC = Ref<ColorPickerControl>(picker && picker->sceneObject().activeInHierarchy() ? picker : nullptr);
    rect = Ref<RectTransform>(sceneObject().getComponent<RectTransform>());
    pickerTransform = Ref<RectTransform>(PickerImage ? PickerImage->sceneObject().getComponent<RectTransform>() : nullptr);
    if (!rect) {
        Log::warning("SVImageControl on " + sceneObject().path() + " has no rectangle: touches on it pick nothing");
        return;
    }
    if (!CC) Log::warning("SVImageControl on " + sceneObject().path() + " finds no colour picker in the scene");
    glm::vec2 size = rect->size();
    // The lower-left corner: saturation 0, value 0.
    placeMarker({-size.x / 2, -size.y / 2, 0});
}

void SVImageControl::placeMarker(const glm::vec3& local) {
    RectTransform* marker = pickerTransform.get();
    if (!marker) return;
    // The marker's layout owns its x and y: move its anchored position by what
    // separates where the layout puts it from where it goes.
    marker->anchoredPosition += glm::vec2(local) - marker->layoutPosition();
    // Applies the new anchored position first; the depth is set afterwards on the resulting x and
    // y.
    marker->applyLayout();
    glm::vec3 p = marker->transform().localPosition();
    marker->transform().setLocalPosition({p.x, p.y, local.z});
}

void SVImageControl::UpdateColor(const UiPointer& event) {
    RectTransform* r = rect.get();
    if (!r) return;
    glm::vec3 p = r->screenPointToLocal(event.position);
    glm::vec2 size = r->size();
    float w = size.x, h = size.y;
    // Written as a negation so that NaN is refused along with zero and negative sizes, before the
    // divisions below.
    if (!(w > 0) || !(h > 0)) return;
    float x = std::clamp(p.x, -w / 2, w / 2);
    float y = std::clamp(p.y, -h / 2, h / 2);
    placeMarker({x, y, p.z});
    // At height 200 and y = 50, v is 150 / 200 = 0.75 and the marker turns a grey of 0.25.
    float v = (h / 2 + y) / h;
    // White over the dark bottom of the square, black over its bright top.
    if (Image* image = PickerImage.get()) image->color = hsvToRgb(0, 0, 1 - v);
    if (ColorPickerControl* cc = CC.get()) {
        cc->currentSat = (w / 2 + x) / w;
        cc->currentVal = v;
        // Noted here so that the next late update does not place the marker again for this same
        // pick.
        shownSat_ = cc->currentSat;
        shownVal_ = cc->currentVal;
        cc->UpdateOutputImage();
    }
}

void SVImageControl::onLateUpdate() {
    ColorPickerControl* cc = CC.get();
    RectTransform* r = rect.get();
    if (!cc || !r || (cc->currentSat == shownSat_ && cc->currentVal == shownVal_)) return;
    shownSat_ = cc->currentSat;
    shownVal_ = cc->currentVal;
    const glm::vec2 size = r->size();
    const float s = std::clamp(shownSat_, 0.f, 1.f), v = std::clamp(shownVal_, 0.f, 1.f);
    // The reverse of UpdateColor: at width 200, a saturation of 0.75 gives x = 50.
    placeMarker({(s - 0.5f) * size.x, (v - 0.5f) * size.y, 0});
    if (Image* image = PickerImage.get()) image->color = hsvToRgb(0, 0, 1 - v);
}

} // namespace limber

#pragma once
// Two placements of a UI element, one for a portrait screen and one for a
// landscape screen: the element's RectTransform takes the one that fits the
// screen when it is switched on and whenever the screen turns.
//   {"type": "OrientationLayout", "fields": {
//      "portrait":  {"anchorMin": [0, 0.55], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
//      "landscape": {"anchorMin": [0, 0], "anchorMax": [0.45, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}}
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace limber {

struct RectPlacement {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};
};

class OrientationLayout : public Component {
public:
    RectPlacement portrait;
    RectPlacement landscape;

    void onEnable() override;
    void onLateUpdate() override;

private:
    void apply(bool portraitScreen);
    int applied_ = -1; // -1 none yet, 0 landscape, 1 portrait
};

LIMBER_STRUCT_DECLARE(RectPlacement)

} // namespace limber

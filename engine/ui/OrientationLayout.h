#pragma once
// Places a UI element one way while the screen is portrait and another while
// it is landscape: each set is written into the element's RectTransform when
// the component is switched on and whenever the orientation changes (checked
// each frame before the layout after the late updates).
//   {"type": "OrientationLayout", "fields": {
//       "portrait":  {"anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 200], "sizeDelta": [0, 400]},
//       "landscape": {"anchorMin": [1, 0], "anchorMax": [1, 1], "anchoredPosition": [-200, 0], "sizeDelta": [400, 0]}}}
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>
#include <optional>

namespace limber {

struct RectPlacement {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};
};

LIMBER_STRUCT_DECLARE(RectPlacement)

class OrientationLayout : public Component {
public:
    RectPlacement portrait;
    RectPlacement landscape;

    // Writes the set of the screen's orientation now.
    void apply();

    void onEnable() override;
    void onLateUpdate() override;

private:
    std::optional<bool> appliedPortrait_;
};

} // namespace limber

#pragma once
// On the colour picker: marks the target button ("EditSkin", "EditEyes",
// "EditFaceart", "Edit" followed by a slot's name) of what the picker colours
// now, whichever way it was chosen (the button, or stepping to a piece), with
// markColor; the other buttons keep their own colour.
//   {"type": "ColourTargetMarks", "fields": {"markColor": [0.1, 0.14, 0.32, 1]}}
#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace limber {

class ColorPickerControl;
class Image;

class ColourTargetMarks : public Component {
public:
    glm::vec4 markColor{0.1f, 0.14f, 0.32f, 1.f};

    // What a picker colours now: a slot's value for a piece, bodyTarget + the set for the
    // skin, face art and eyes, or none.
    static constexpr int none = -1;
    static constexpr int bodyTarget = 1000;
    static int targetOf(const ColorPickerControl& picker);

    void onStart() override;
    void onLateUpdate() override;

private:
    struct Button {
        int target = none;
        Ref<Image> image;
        glm::vec4 own{};
    };
    std::vector<Button> buttons_;
    int shown_ = none - 1; // nothing drawn yet
};

} // namespace limber

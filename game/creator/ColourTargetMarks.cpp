/*
 * Marks the button whose target the colour picker is editing. onStart turns the names of the child
 * buttons into target numbers; onLateUpdate works out the picker's target as a number of the same
 * kind and repaints when it differs from the last one shown. Outfit targets are slot numbers,
 * while body targets are a picker set added to bodyTarget.
 */
#include "game/creator/ColourTargetMarks.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitType.h"
#include "game/creator/ColorPickerControl.h"

#include <string>

namespace limber {

LIMBER_COMPONENT(ColourTargetMarks) { type.field("markColor", &ColourTargetMarks::markColor); }

namespace {
// The target a button named "Edit..." chooses; none for any other name.
int targetNamed(const std::string& name) {
    if (name.rfind("Edit", 0) != 0) return ColourTargetMarks::none;
    const std::string what = name.substr(4);
    // The offset keeps the two kinds apart: without it SkinSet, 1, would equal the slot Head.
    if (what == "Skin") return ColourTargetMarks::bodyTarget + ColorPickerControl::SkinSet;
    if (what == "Eyes") return ColourTargetMarks::bodyTarget + ColorPickerControl::EyesSet;
    if (what == "Faceart") return ColourTargetMarks::bodyTarget + ColorPickerControl::AccessorySet;
    // "EditTop" leaves "Top", which matches the slot numbered 4.
    for (const auto& [slot, text] : EnumNames<OutfitType>::values())
        if (what == text) return static_cast<int>(slot);
    return ColourTargetMarks::none;
}
} // namespace

int ColourTargetMarks::targetOf(const ColorPickerControl& picker) {
    const MeshRenderer* edited = picker.colorObject.get();
    if (!edited) return none;
    if (picker.activeSet() != ColorPickerControl::OutfitSet) return bodyTarget + picker.activeSet();
    // The edited renderer may sit on a part deep inside a piece, so the nearest Outfit above it
    // gives the slot.
    for (const Transform* t = &edited->sceneObject().transform(); t; t = t->parent())
        if (const Outfit* piece = t->sceneObject().getComponent<Outfit>()) return static_cast<int>(piece->Type);
    return none;
}

void ColourTargetMarks::onStart() {
    buttons_.clear();
    for (Transform* child : sceneObject().transform().children()) {
        const int target = targetNamed(child->sceneObject().name());
        Image* image = child->sceneObject().getComponent<Image>();
        if (target == none || !image) continue;
        // The image's colour is remembered here, before any marking, so that the button can return
        // to it.
        buttons_.push_back(Button{target, Ref<Image>(image), image->color});
    }
}

void ColourTargetMarks::onLateUpdate() {
    const ColorPickerControl* picker = sceneObject().getComponent<ColorPickerControl>();
    const int target = picker ? targetOf(*picker) : none;
    if (target == shown_) return;
    shown_ = target;
    for (Button& button : buttons_)
        if (Image* image = button.image.get()) image->color = button.target == target ? markColor : button.own;
}

} // namespace limber

#pragma once
// The creator's turntable: a screen area that spins the character while the
// player drags across it. A drag sets the spin from the frame's horizontal
// pointer movement; after the drag the spin decays, and a spin still fast
// (5 degrees a frame or more, either way) half a second after the last drag
// frame makes the character dizzy through its animator's "Dizzy" parameter.
//   {"type": "CharacterSpinner", "fields": {"character": {"ref": "Player"}}}
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace limber {

class Animator;

class CharacterSpinner : public Component, public PointerHandler {
public:
    // Degrees a frame about the character's own vertical axis.
    float spinDir = 0;
    Ref<SceneObject> character;

    void SetCharacter(SceneObject* character);

    void onPointerDown(const UiPointer&) override {}
    void onPointerDrag(const UiPointer&) override { spinning = true; }
    void onPointerUp(const UiPointer&, bool releasedOver) override {
        if (releasedOver) spinning = true; // a click on the area
    }

    void onStart() override;
    void onUpdate() override;

    Animator* animator() const { return anim.get(); }
    bool isSpinning() const { return spinning; }

private:
    Ref<Animator> anim;
    float dizzyTimer = 1;
    bool spinning = false;
};

} // namespace limber

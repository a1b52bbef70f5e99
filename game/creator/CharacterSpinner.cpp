/*
 * Turns a character by spinDir degrees each frame. The pointer handlers only raise the spinning
 * flag; onUpdate samples the mouse while it is up, applies the turn, lets it fade and sets the
 * animator's parameter once dizzyTimer has run out.
 */
#include "game/creator/CharacterSpinner.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace limber {

LIMBER_COMPONENT(CharacterSpinner) {
    type.field("spinDir", &CharacterSpinner::spinDir).field("character", &CharacterSpinner::character);
}

void CharacterSpinner::SetCharacter(SceneObject* target) {
    character = Ref<SceneObject>(target);
    anim = Ref<Animator>(target ? target->getComponentInChildren<Animator>() : nullptr);
}

void CharacterSpinner::onStart() { SetCharacter(character.get()); }

void CharacterSpinner::onUpdate() {
    InputSystem& input = InputSystem::of(runtime());
    float dt = static_cast<float>(runtime().time().deltaTime);
    if (spinning) {
        spinDir = input.axis(InputAxis::MouseX) * -5.f;
        dizzyTimer = 0.5f;
    }
    // Lowered after the sample above, so a drag still sets the spin in the frame of its release.
    if (input.pointerButtonUp(0)) spinning = false;
    if (SceneObject* c = character.get()) {
        Transform& t = c->transform();
        t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(spinDir), glm::vec3(0, 1, 0)));
    }
    // Loses the share dt of the spin: 10 degrees at dt 0.02 become 9.8. The clamp keeps a frame
    // longer than a second from reversing it.
    spinDir += (0.f - spinDir) * std::clamp(dt, 0.f, 1.f);
    dizzyTimer -= dt;
    if (dizzyTimer <= 0.f)
        if (Animator* a = anim.get()) a->setBool("Dizzy", spinDir >= 5.f || spinDir <= -5.f);
}

} // namespace limber

#pragma once
// Shorthand for game code: the tween system of the target's own runtime.
//
//   Tweens::killTweensOf(handle);
//   Tweens::scaleTo(handle, 0.15f, 0.3);                       // default ease: out-quad
//   Tweens::moveTo(handle, bone.position(), 0.5).setEase(Ease::OutQuad);
//   Tweens::fillTo(progressBar, 0.4f, 0.15).setEase(Ease::OutCubic);
//   Tweens::scaleTo(label, 1.1f, 0.5).setLoops(-1, LoopType::Yoyo);
#include "engine/tween/TweenSystem.h"

namespace limber {

class Tweens {
public:
    static Tween moveTo(Transform& transform, const glm::vec3& worldPosition, double duration);
    static Tween scaleTo(Transform& transform, float uniformScale, double duration);
    static Tween scaleTo(Transform& transform, const glm::vec3& scale, double duration);
    static Tween fillTo(Image& image, float fillAmount, double duration);
    static int killTweensOf(Transform& transform, bool complete = false);
    static int killTweensOf(Image& image, bool complete = false);
};

} // namespace limber

/*
 * Forwards each call to the tween system of the runtime its target belongs to, so game code needs
 * no system at hand. A transform finds that runtime through its scene object, an image directly.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace limber {

namespace {
TweenSystem& systemOf(Transform& t) { return TweenSystem::of(t.sceneObject().runtime()); }
} // namespace

Tween Tweens::moveTo(Transform& transform, const glm::vec3& worldPosition, double duration) {
    return systemOf(transform).moveTo(transform, worldPosition, duration);
}

Tween Tweens::scaleTo(Transform& transform, float uniformScale, double duration) {
    return systemOf(transform).scaleTo(transform, uniformScale, duration);
}

Tween Tweens::scaleTo(Transform& transform, const glm::vec3& scale, double duration) {
    return systemOf(transform).scaleTo(transform, scale, duration);
}

Tween Tweens::fillTo(Image& image, float fillAmount, double duration) {
    return TweenSystem::of(image.runtime()).fillTo(image, fillAmount, duration);
}

int Tweens::killTweensOf(Transform& transform, bool complete) { return systemOf(transform).killTweensOf(transform, complete); }

// Fill tweens are keyed by the image itself, so killing the tweens of its transform leaves them
// running, and the reverse.
int Tweens::killTweensOf(Image& image, bool complete) {
    return TweenSystem::of(image.runtime()).killTweensOf(image, complete);
}

} // namespace limber

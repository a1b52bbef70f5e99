/*
 * Colours the markers of a level's handles and destinations, then animates the destination rings.
 * Enabling gathers the markers into a table indexed like the targets list and sets their colours.
 * Each late update walks that table, asks every target for its next destination, and rewrites ring
 * alpha and size from the sizes stored on enabling.
 */
#include "game/level/RingCue.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteMarker.h"
#include "game/level/TargetsManager.h"

#include <cmath>

namespace limber {

LIMBER_COMPONENT(RingCue) {
    type.field("targetsManager", &RingCue::targetsManager)
        .field("colors", &RingCue::colors)
        .field("laterAlpha", &RingCue::laterAlpha)
        .field("laterScale", &RingCue::laterScale);
}

const std::vector<glm::vec4>& RingCue::palette() {
    // Okabe and Ito's colours, in an order where neighbours differ in lightness as well as hue.
    static const std::vector<glm::vec4> colours{
        {0.90f, 0.62f, 0.00f, 1}, // orange
        {0.34f, 0.71f, 0.91f, 1}, // sky blue
        {0.80f, 0.47f, 0.65f, 1}, // reddish purple
        {0.00f, 0.62f, 0.45f, 1}, // bluish green
        {0.94f, 0.89f, 0.26f, 1}, // yellow
        {0.00f, 0.45f, 0.70f, 1}, // blue
        {0.84f, 0.37f, 0.00f, 1}, // vermilion
    };
    return colours;
}

glm::vec4 RingCue::colorOf(size_t index) const {
    if (index < colors.size()) return colors[index];
    // Indexed by the handle's own number, not counted from the end of colors: with two colours
    // set, handle 2 takes palette entry 2. Handle 7 wraps round to entry 0.
    return palette()[index % palette().size()];
}

void RingCue::onEnable() {
    handles_.clear();
    TargetsManager* targets = targetsManager.get();
    if (!targets) return;
    handles_.resize(targets->targets.size());
    for (size_t i = 0; i < targets->targets.size(); ++i) {
        const TargetHandler& t = targets->targets[i];
        Handle& h = handles_[i];
        const glm::vec4 colour = colorOf(i);
        if (SceneObject* handle = t.targetTransform.get())
            if (Transform* halo = handle->transform().find("Halo"))
                if (auto* marker = halo->sceneObject().getComponent<SpriteMarker>()) {
                    marker->color = colour;
                    h.halo.reset(marker);
                }
        // One entry per destination, even for those without a marker, so that j stays the
        // destination's index and can be compared with nextDestination().
        h.rings.resize(t.Destinations.size());
        for (size_t j = 0; j < t.Destinations.size(); ++j) {
            SceneObject* d = t.Destinations[j].get();
            auto* marker = d ? d->getComponent<SpriteMarker>() : nullptr;
            if (!marker) continue;
            // Replaces the hue but keeps the alpha, which the late update sets.
            marker->color = glm::vec4(glm::vec3(colour), marker->color.a);
            h.rings[j] = {Ref<SpriteMarker>(marker), marker->size};
        }
    }
}

void RingCue::onLateUpdate() {
    TargetsManager* targets = targetsManager.get();
    // The table and the targets are indexed together, so a list whose length has changed since
    // enabling is skipped rather than read out of range.
    if (!targets || handles_.size() != targets->targets.size()) return;
    // Swings between 0.9 and 1.1, once in about 1.26 s of game time.
    const float breath = 1.f + 0.1f * static_cast<float>(std::sin(runtime().time().time * 5.0));
    for (size_t i = 0; i < handles_.size(); ++i) {
        const int next = targets->targets[i].nextDestination();
        for (size_t j = 0; j < handles_[i].rings.size(); ++j) {
            Ring& ring = handles_[i].rings[j];
            SpriteMarker* marker = ring.marker.get();
            if (!marker) continue;
            const bool isNext = static_cast<int>(j) == next;
            marker->color.a = isNext ? 0.95f : laterAlpha;
            // Scaled from the stored size, not the marker's current one, so the factor doesn't
            // compound from frame to frame.
            marker->size = ring.size * (isNext ? breath : laterScale);
        }
    }
}

} // namespace limber

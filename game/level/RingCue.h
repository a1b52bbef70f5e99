#pragma once
// Which ring is whose: each handle of the level's targets wears a halo in its
// own colour, and its destination rings share that colour. Of a handle's rings
// the next one to reach is bright and breathes; the later ones wait faint and
// small. Colours come from `colors` by handle, else from a palette chosen to
// stay apart for colour-blind players.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace limber {

class SpriteMarker;
class TargetsManager;

class RingCue : public Component {
public:
    Ref<TargetsManager> targetsManager;
    std::vector<glm::vec4> colors;
    float laterAlpha = 0.35f;
    float laterScale = 0.7f;

    // The colour of the handle at this index in the level.
    glm::vec4 colorOf(size_t index) const;
    static const std::vector<glm::vec4>& palette();

    void onEnable() override;
    void onLateUpdate() override;

private:
    struct Ring {
        Ref<SpriteMarker> marker;
        float size = 0;
    };
    struct Handle {
        Ref<SpriteMarker> halo;
        std::vector<Ring> rings; // by destination index
    };
    std::vector<Handle> handles_;
};

} // namespace limber

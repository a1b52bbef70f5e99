#pragma once
// A flat marker drawn facing the camera: the handles on a character's limbs
// and their destinations. Its size is a diameter in world units, multiplied by
// the object's scale, so a game that scales the object shrinks the marker.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace limber {

enum class MarkerShape { Disc, Ring, Square };

class SpriteMarker : public Component {
public:
    ~SpriteMarker() override;

    glm::vec4 color{1.f};
    float size = 0.15f;
    MarkerShape shape = MarkerShape::Disc;
    std::shared_ptr<const Texture> sprite; // drawn instead of the shape when set, tinted by color
    bool onTop = true;      // drawn over the scene so a handle inside a limb stays visible
    bool faceCamera = true; // otherwise it lies in its object's x-y plane
    int sortingOrder = 0;   // higher draws later (over lower ones)

    // Diameter in the world now.
    float worldSize() const;

    void onEnable() override;
    void onDisable() override;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<MarkerShape> {
    static const std::vector<std::pair<MarkerShape, const char*>>& values();
};

} // namespace limber

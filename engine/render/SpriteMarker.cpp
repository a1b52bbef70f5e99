/*
 * Keeps a marker in the runtime's render list from onEnable to onDisable, and names its fields and
 * shapes for scene files. The list is given this object's own pointer, so the two calls have to
 * stay paired.
 */
#include "engine/render/SpriteMarker.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextureCodec.h"

#include <algorithm>

namespace limber {

const std::vector<std::pair<MarkerShape, const char*>>& EnumNames<MarkerShape>::values() {
    static const std::vector<std::pair<MarkerShape, const char*>> names{
        {MarkerShape::Disc, "Disc"}, {MarkerShape::Ring, "Ring"}, {MarkerShape::Square, "Square"}};
    return names;
}

// Disabled before it goes, so it has left the draw list by then.
SpriteMarker::~SpriteMarker() = default;
void SpriteMarker::onEnable() { RenderList<SpriteMarker>::of(runtime()).add(this); }
void SpriteMarker::onDisable() { RenderList<SpriteMarker>::of(runtime()).remove(this); }

// The largest axis decides, and mirroring is ignored: size 0.15 under a scale of (1, -2, 1) gives
// 0.3.
float SpriteMarker::worldSize() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    return size * std::max({s.x, s.y, s.z});
}

LIMBER_COMPONENT(SpriteMarker) {
    type.field("color", &SpriteMarker::color)
        .field("size", &SpriteMarker::size)
        .field("shape", &SpriteMarker::shape)
        .field("sprite", &SpriteMarker::sprite)
        .field("onTop", &SpriteMarker::onTop)
        .field("faceCamera", &SpriteMarker::faceCamera)
        .field("sortingOrder", &SpriteMarker::sortingOrder);
}

} // namespace limber

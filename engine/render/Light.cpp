/*
 * Keeps each light on its runtime's draw list from enable to disable, and ties the scene fields to
 * the members they fill.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderList.h"

namespace limber {

// A kind's name in scene files comes from this table, so a new enumerator needs a pair here as
// well.
template <>
struct EnumNames<LightKind> {
    static const std::vector<std::pair<LightKind, const char*>>& values() {
        static const std::vector<std::pair<LightKind, const char*>> names{{LightKind::Directional, "Directional"}};
        return names;
    }
};

// Disabled before it goes, so it has left the draw list by then.
Light::~Light() = default;
void Light::onEnable() { RenderList<Light>::of(runtime()).add(this); }
void Light::onDisable() { RenderList<Light>::of(runtime()).remove(this); }

LIMBER_COMPONENT(Light) {
    type.field("kind", &Light::kind).field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient)
        .field("rim", &Light::rim);
}

} // namespace limber

#include "engine/render/BlurEffect.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderList.h"

namespace limber {

// Disabled before it goes, so it has left the draw list by then.
BlurEffect::~BlurEffect() = default;
void BlurEffect::onEnable() { RenderList<BlurEffect>::of(runtime()).add(this); }
void BlurEffect::onDisable() { RenderList<BlurEffect>::of(runtime()).remove(this); }

LIMBER_COMPONENT(BlurEffect) { type.field("blurAmount", &BlurEffect::blurAmount); }

} // namespace limber

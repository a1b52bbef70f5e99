#include "engine/render/BlurEffect.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderList.h"

namespace limber {

BlurEffect::~BlurEffect() { RenderList<BlurEffect>::remove(this); }
void BlurEffect::onEnable() { RenderList<BlurEffect>::add(this); }
void BlurEffect::onDisable() { RenderList<BlurEffect>::remove(this); }

LIMBER_COMPONENT(BlurEffect) { type.field("blurAmount", &BlurEffect::blurAmount); }

} // namespace limber

/*
 * Registers RawImage's texture name and coordinates as data fields, beside Graphic's.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/FieldCodec.h"

namespace limber {

LIMBER_COMPONENT(RawImage) {
    type.base<Graphic>().field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

} // namespace limber

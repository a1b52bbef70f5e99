/*
 * Binds Image's members, along with those of Graphic, to the field names used in data, and gives
 * each fill method its text form.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldCodec.h"

namespace limber {

template <>
struct EnumNames<Image::FillMethod> {
    // A fill method added to the enum needs a row here to have a name. Changing a name breaks data
    // that already uses it.
    static const std::vector<std::pair<Image::FillMethod, const char*>>& values() {
        static const std::vector<std::pair<Image::FillMethod, const char*>> v{
            {Image::FillMethod::Horizontal, "Horizontal"},
            {Image::FillMethod::Vertical, "Vertical"},
            {Image::FillMethod::Radial360, "Radial360"}};
        return v;
    }
};

LIMBER_COMPONENT(Image) {
    type.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("cornerRadius", &Image::cornerRadius)
        .field("bevel", &Image::bevel);
}

} // namespace limber

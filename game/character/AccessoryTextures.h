#pragma once
// The skin accessories a character record can name ("Accessory_Freckles"):
// small RGBA images in the head's texture space that the skin material draws
// over the face, tinted by "_Acc_Color_1" (red channel), "_Acc_Color_2" (green)
// and "_Acc_Color_3" (blue); alpha is coverage. Made in code on first use and
// added to the asset library under their names.
#include <memory>
#include <string>

namespace limber {

class AssetLibrary;
class Texture;

namespace AccessoryTextures {
void registerAll(AssetLibrary& assets);
// None for a name that is no accessory.
std::shared_ptr<const Texture> get(AssetLibrary& assets, const std::string& name);
} // namespace AccessoryTextures

} // namespace limber

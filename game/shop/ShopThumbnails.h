#pragma once
// The pictures of the shop's items, rendered from the items themselves: each
// dress worn by the preview character, each pair of glasses and each hat on
// its head, drawn offscreen into a texture named
// "ShopThumb_{character}_{category}_{index}" that the item buttons show. They
// are rendered once per run, for the shop's character when the shop first
// opens, and kept (My look's again for each shop that offers it, as the
// look may have changed); the preview character then shows the selection again.
// Without a renderer (headless runs) the textures stay plain.
#include "engine/core/Component.h"
#include "game/services/CharacterItemType.h"
#include "game/services/CharacterType.h"

#include <memory>
#include <string>

namespace limber {

class Camera;
class LUMO_CharacterObject;

class ShopThumbnails : public Component {
public:
    Ref<Camera> dressCamera; // frames the whole character
    Ref<Camera> headCamera;  // frames the head, for glasses and hats
    float size = 128.f;      // pixels, square

    static std::string textureName(CharacterType character, CharacterItemType type, int index);

    // Renders the pictures of one character's catalogue that are not rendered yet.
    // False when there is no renderer to draw them.
    bool render(CharacterType character);

    void onCreate() override;
    void onEnable() override;

private:
    std::shared_ptr<LUMO_CharacterObject> drawnMyLook_; // the look My look's picture shows
};

} // namespace limber

#pragma once
// The profile avatars: portraits of character looks, rendered offscreen into
// textures named prefix + index ("Avatar_0", ...) that the avatar buttons and
// the profile image show. Rendered once per run, on a stage made from a
// template for the purpose and removed again; a texture already drawn is kept.
// Without a renderer (headless runs) the textures stay plain.
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class LUMO_CharacterObject;
struct Template;

class AvatarPictures : public Component {
public:
    std::string prefix = "Avatar_";
    std::vector<std::shared_ptr<LUMO_CharacterObject>> looks;
    // A stage with a character (OutfitSystem) and a disabled camera named "PortraitCamera".
    std::shared_ptr<const Template> stage;
    float size = 128.f;

    void onCreate() override;
    // A scene opened before the window's renderer is there (the first scene of a
    // run) has its portraits drawn on the first frame that has one.
    void onUpdate() override;

private:
    // Draws the pictures not drawn yet; false when there is no renderer to draw them.
    bool draw();
    bool waiting_ = false;
};

} // namespace limber

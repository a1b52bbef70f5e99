#pragma once
// A texture drawn over its rectangle, with a sub-rectangle of texture coordinates.
// The texture is a named asset, or one made at run time and handed over in
// code (showTexture): its pixel writes appear once the texture's apply() ran.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace limber {

class RawImage : public Graphic {
public:
    std::string texture;               // a texture name; empty draws the colour alone
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f}; // x, y, width, height in texture coordinates

    // Shows this texture instead of the named one (none: the named one again).
    void showTexture(std::shared_ptr<const Texture> made) { runtimeTexture_ = std::move(made); }
    const std::shared_ptr<const Texture>& shownTexture() const { return runtimeTexture_; }

private:
    std::shared_ptr<const Texture> runtimeTexture_;
};

} // namespace limber

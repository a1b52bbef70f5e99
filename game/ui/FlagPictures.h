#pragma once
// Draws the profile flags into textures named prefix + index ("Flag_0", ...)
// at creation, once per run: a texture of that name already made is kept. The
// flag buttons and the profile image show them by name.
#include "engine/core/Component.h"
#include "game/ui/FlagDesign.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class Texture;

class FlagPictures : public Component {
public:
    std::string prefix = "Flag_";
    std::vector<FlagDesign> flags;
    float width = 96.f;
    float height = 64.f;

    // The picture of one design; pixels are blended with a little edge smoothing.
    static std::shared_ptr<Texture> paint(const FlagDesign& design, int width, int height);

    void onCreate() override;
};

} // namespace limber

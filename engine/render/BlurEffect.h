#pragma once
// Blurs what a camera draws (the user interface stays sharp). On an object
// with a camera it blurs that camera; elsewhere, every camera whose
// postProcessing is on. blurAmount 0 is off; 1 is a strong blur, about a
// fiftieth of the screen height in radius.
#include "engine/core/Component.h"

namespace limber {

class BlurEffect : public Component {
public:
    ~BlurEffect() override;

    float blurAmount = 0.f;

    void onEnable() override;
    void onDisable() override;
};

} // namespace limber

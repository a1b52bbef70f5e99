#pragma once
// On an outfit piece (thick soles, stilts): raises the whole character by
// `HeightOffset` while the piece is enabled, in the local units of the
// character's parent; each enable and disable applies the offset once.
//   {"type": "OutfitHeightChange", "fields": {"HeightOffset": 0.04}}
#include "engine/core/Component.h"

namespace limber {

class OutfitSystem;

class OutfitHeightChange : public Component {
public:
    float HeightOffset = 0;

    void onEnable() override;
    void onDisable() override;

private:
    void move(float sign);
    // The character raised by the last enable, so that the disable lowers that same one.
    Ref<OutfitSystem> raised_;
};

} // namespace limber

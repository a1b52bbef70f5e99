#pragma once
// On a skinned outfit piece: every frame the piece's blend shape i takes the
// body's current weight of the shape paired with it. Pairs are found once, on
// the first frame, by name: the piece's "Hoodie.Gender" pairs with the body's
// "Body.Gender" (the body's prefix is that of its shape 0; the piece's own
// prefix plays no part). A piece shape with no body counterpart, or whose name
// has no ".", is left alone, with a warning.
#include "engine/core/Component.h"

#include <vector>

namespace limber {

class SkinnedMeshRenderer;

class OutfitFollowBlendShapes : public Component {
public:
    void onStart() override;
    void onUpdate() override;

    // Position i: the body shape driving piece shape pieceShapes()[i].
    const std::vector<int>& shapes() const { return shapes_; }
    const std::vector<int>& pieceShapes() const { return pieceShapes_; }

private:
    Ref<SkinnedMeshRenderer> mesh_;
    Ref<SkinnedMeshRenderer> character_;
    std::vector<int> shapes_;
    std::vector<int> pieceShapes_;
};

} // namespace limber

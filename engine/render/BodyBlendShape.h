#pragma once
// A named blend shape of a procedural body, at a fixed index of the mesh's shape
// list (the character's shape parameters address shapes by index):
//   {"name": "Fat", "index": 3, "edits": [{"segments": ["Belly"], "inflate": 0.03}]}
// An index below 0 takes the one after the highest so far. Indexes no shape claims
// are left as empty shapes, so the numbering holds.
#include "engine/render/BodyShapeEdit.h"

#include <string>
#include <vector>

namespace limber {

struct BodyBlendShape {
    std::string name;
    int index = -1;
    std::vector<BodyShapeEdit> edits;

    friend bool operator==(const BodyBlendShape&, const BodyBlendShape&) = default;
};

LIMBER_STRUCT_DECLARE(BodyBlendShape)

} // namespace limber

#pragma once
// The "Wardrobe" scene's display: one character per record of the game, each
// wearing its record, on shelves of a grid centred on this object, so that
// every look can be seen (and compared) at a glance. The grid takes the shape
// that shows the characters largest on the screen (two long shelves in
// landscape, more and shorter ones in portrait), and the camera is placed to
// frame all of it; both follow the screen when its shape changes.
//   {"type": "Wardrobe", "fields": {"characterTemplate": "CharacterRig", "shelf": "WardrobeShelf",
//                                   "camera": {"ref": "Main Camera"}, "spacing": 0.62, "rowHeight": 2.1}}
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class Camera;
struct Template;

class Wardrobe : public Component {
public:
    std::shared_ptr<const Template> characterTemplate;
    std::shared_ptr<const Template> shelf; // optional: one under each row, as wide as the row, 1 unit wide at scale 1
    Ref<Camera> camera;                    // optional: placed to frame the grid
    float spacing = 0.62f;                 // from one character to the next on a shelf
    float rowHeight = 2.1f;                // from one shelf to the next
    float margin = 0.25f;                  // room kept free around the grid, in units
    // The records shown, in order; empty shows every record of the game, boys first.
    std::vector<std::string> records;

    void onCreate() override;
    void onUpdate() override;

    // Columns of the grid for this many characters on a screen of this aspect (width / height).
    int columnsFor(size_t count, float aspect) const;

private:
    void layout(float aspect);

    std::vector<Ref<SceneObject>> spots_; // one per character, which stands on it
    std::vector<Ref<SceneObject>> shelves_;
    float laidOutAspect_ = 0.f;
};

} // namespace limber

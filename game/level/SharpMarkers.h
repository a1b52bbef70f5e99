#pragma once
// On a second camera of a level whose scene is misted (a blur for every
// camera): the level's markers (the handles and their destinations, every
// SpriteMarker) go on `layer`, which the main camera leaves out and this
// camera alone draws, from the main camera's point of view and after it,
// without post-processing; so the markers stay sharp while the scene is
// blurred.
//   {"name": "MarkerCamera", "components": [
//       {"type": "Camera", "fields": {"clearFlags": "Nothing", "postProcessing": false}},
//       {"type": "SharpMarkers", "fields": {"layer": 29}}]}
#include "engine/core/Component.h"

namespace limber {

class Camera;

class SharpMarkers : public Component {
public:
    int layer = 29;

    void onStart() override { follow(); }
    // After the main camera has been placed for the frame.
    void onLateUpdate() override { follow(); }

private:
    void follow();
};

} // namespace limber

#pragma once
// Small UI trees built in code for the UI and input tests.
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <string>

namespace limber::test {

inline SceneObject* makeCanvas(Runtime& rt, const std::string& name = "Canvas", int sortingOrder = 0) {
    SceneObject* o = rt.createObject(name);
    auto* c = o->addComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return o;
}

// An element pinned at a point of its parent: centre (x, y) in canvas units from
// the parent's bottom-left corner, size (w, h).
inline SceneObject* makeBox(Runtime& rt, SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    SceneObject* o = rt.createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->set({0, 0}, {0, 0}, centre, size);
    return o;
}

inline Image* makeImage(Runtime& rt, SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    return makeBox(rt, parent, name, centre, size)->addComponent<Image>();
}

inline Button* makeButton(Runtime& rt, SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    Image* image = makeImage(rt, parent, name, centre, size);
    return image->sceneObject().addComponent<Button>();
}

} // namespace limber::test

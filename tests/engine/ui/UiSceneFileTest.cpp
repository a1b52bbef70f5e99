// UI components set up from a scene file, as designers write them.
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Loads a small scene from JSON through the runtime and checks that fields, layout and a click
// binding come out as written, then builds in code a graphic that lacks a RectTransform and checks
// that drawing and hit testing both pass over it. The first test writes this text into a temporary
// assets folder and loads it by scene name, so its expected numbers follow from the values here.
// It reads the bar before pressing the button, because the press hides the bar.
const char* sceneText = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [640, 360], "sortingOrder": 2}}],
   "children": [
     {"name": "Bar", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40], "pivot": [0.5, 1]}},
        {"type": "Image", "fields": {"color": [0, 1, 0, 0.5], "sprite": "bar", "fillAmount": 0.25,
                                     "fillMethod": "Radial360", "fillOrigin": 2, "raycastTarget": false}}]},
     {"name": "Photo", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [64, 64]}},
        {"type": "RawImage", "fields": {"texture": "avatar", "uvRect": [0, 0, 0.5, 0.5]}}]},
     {"name": "Title", "components": [
        {"type": "RectTransform", "fields": {}},
        {"type": "Text", "fields": {"text": "Level 1", "fontSize": 32, "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}}]},
     {"name": "Next", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-50, 50], "sizeDelta": [60, 60]}},
        {"type": "Image", "fields": {}},
        {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Bar", "call": "SetActive", "arg": false}]}}]}
   ]}
]})";

TEST(UiSceneFile, FieldsAndClickBindingsLoad) {
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world loads it. It would not create the folder itself, hence the line above.
    std::ofstream(assets.path() / "scenes" / "Ui.json") << sceneText;
    test::TestWorld world(assets.path());
    ASSERT_TRUE(world->loadSceneNow("Ui"));

    auto* canvas = world->find("Canvas")->getComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);

    auto* bar = world->find("Canvas/Bar")->getComponent<Image>();
    EXPECT_EQ(bar->sprite, "bar");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(bar->fillOrigin, 2);
    EXPECT_FALSE(bar->raycastTarget);
    EXPECT_EQ(bar->color, glm::vec4(0, 1, 0, 0.5f));
    // The bar hangs from the canvas top by its upper edge, covering 320 to 360 of 360 units. At
    // scale 2 its lower edge is at 640, and its stretched width of 640 units becomes 1280.
    Rect barRect = bar->screenRect();
    EXPECT_FLOAT_EQ(barRect.y, 640.f);
    EXPECT_FLOAT_EQ(barRect.width, 1280.f);

    auto* photo = world->find("Canvas/Photo")->getComponent<RawImage>();
    EXPECT_EQ(photo->texture, "avatar");
    EXPECT_EQ(photo->uvRect, glm::vec4(0, 0, 0.5f, 0.5f));

    auto* title = world->find("Canvas/Title")->getComponent<Text>();
    EXPECT_EQ(title->text, "Level 1");
    EXPECT_EQ(title->fontSize, 32);
    EXPECT_EQ(title->alignment, Text::Alignment::MiddleCenter);
    EXPECT_EQ(title->horizontalAlignment(), 0);
    EXPECT_EQ(title->verticalAlignment(), 0);

    // The button sits 100 px in from the bottom-right corner at scale 2.
    auto centre = ScriptedPointer::buttonCentre(world.runtime(), "Next");
    // Stops the test here if the button is not found, since the lines below dereference the
    // result.
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 1180.f);
    EXPECT_FLOAT_EQ(centre->y, 100.f);
    ScriptedPointer::of(world.runtime()).press(*centre);
    world->step();
    // Passes whether find returns the inactive bar or null for it.
    EXPECT_FALSE(world->find("Canvas/Bar") && world->find("Canvas/Bar")->activeSelf());
}

TEST(UiSceneFile, AGraphicWithoutRectTransformWarnsAndIsNotDrawn) {
    test::TestWorld world;
    SceneObject* canvas = test::makeCanvas(world.runtime());
    SceneObject* o = world->createObject("Loose", canvas);
    o->addComponent<Image>();
    // Checked with no step in between, so the warning must come while the component is being
    // added.
    EXPECT_TRUE(world.log().contains("Image on \"Canvas/Loose\" has no RectTransform; it is not drawn", LogLevel::Warning));
    std::vector<Graphic*> order;
    UiSystem::of(world.runtime()).collectDrawOrder(order);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(UiSystem::of(world.runtime()).raycast({640, 360}), nullptr);
}

} // namespace
} // namespace limber

// The "Wardrobe" scene shows every record on a character of its own, each
// wholly inside the view and apart from its neighbours, in landscape and in
// portrait, and follows the screen when it turns.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"
#include "game/character/Wardrobe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace limber::test {
namespace {

// Starts inside out, with min far above max, so the first point added sets both corners. Only x
// and y are kept; the depth that worldToScreenPoint returns is dropped.
struct ScreenBox {
    glm::vec2 min{1e9f}, max{-1e9f};
    void add(glm::vec3 p) {
        min = glm::min(min, glm::vec2(p));
        max = glm::max(max, glm::vec2(p));
    }
};

// Depth-first search that tests the given transform itself before its children and returns the
// first match, or nullptr when the name is nowhere in the subtree.
Transform* findBelow(Transform& at, std::string_view name) {
    if (at.sceneObject().name() == name) return &at;
    for (Transform* child : at.children())
        if (Transform* found = findBelow(*child, name)) return found;
    return nullptr;
}

TEST(Wardrobe, EveryLookIsWhollyInViewAndApartInLandscapeAndPortrait) {
    TestWorld world(gameAssets());
    Screen::of(world.runtime()).setSize(1280, 720);
    ASSERT_TRUE(world->loadSceneNow("Wardrobe"));
    world->runFrames(2);
    const std::vector<std::string> records = CharacterRecordFile::names(world->assets());
    ASSERT_GE(records.size(), 12u);

    // Landscape comes twice so that the turn back from portrait is tested too. The single frame
    // run after each resize is all the time the scene gets to rearrange itself.
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::of(world.runtime()).setSize(size.x, size.y);
        world->runFrames(1);
        Camera* camera = Camera::main(world.runtime());
        ASSERT_NE(camera, nullptr);
        std::vector<std::pair<std::string, ScreenBox>> boxes;
        for (OutfitSystem* system : world->findObjectsOfType<OutfitSystem>()) {
            SceneObject& c = system->sceneObject();
            ScreenBox box;
            for (const char* bone : {"HeadTop", "LeftHand", "RightHand", "LeftToes", "RightToes"}) {
                Transform* b = findBelow(c.transform(), bone);
                ASSERT_NE(b, nullptr) << bone;
                glm::vec3 p = b->position();
                // Raised in world space before projection, so the margin on screen shrinks with
                // the character's distance from the camera.
                if (std::string_view(bone) == "HeadTop") p.y += 0.2f; // a hat
                box.add(camera->worldToScreenPoint(p));
            }
            EXPECT_GE(box.min.x, 0.f) << c.name();
            EXPECT_GE(box.min.y, 0.f) << c.name();
            EXPECT_LE(box.max.x, static_cast<float>(size.x)) << c.name();
            // On a 720-pixel-high screen the box must be taller than 158.4 pixels, on a
            // 1280-pixel-high one taller than 281.6.
            EXPECT_LE(box.max.y, static_cast<float>(size.y)) << c.name();
            // Large enough to tell the looks apart.
            EXPECT_GT(box.max.y - box.min.y, static_cast<float>(size.y) * 0.22f) << c.name();
            boxes.emplace_back(c.name(), box);
        }
        ASSERT_EQ(boxes.size(), records.size());
        std::vector<std::string> shown;
        for (auto& [name, box] : boxes) shown.push_back(name);
        // Compares without regard to order but does count repeats, so one record shown twice in
        // place of another fails.
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), records.begin(), records.end()));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const ScreenBox& a = boxes[i].second;
                const ScreenBox& b = boxes[j].second;
                // Two boxes are apart once a gap separates them on either axis. Boxes that merely
                // touch count as apart because the comparisons include equality.
                bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << boxes[i].first << " and " << boxes[j].first << " overlap";
            }
    }
}

TEST(Wardrobe, TheGridTakesTheShapeThatShowsTheCharactersLargest) {
    Wardrobe w; // its fields only
    // With 12 characters, 6 or more columns means at most two rows, and 4 or fewer means at least
    // three. No characters at all still gives one column.
    EXPECT_GE(w.columnsFor(12, 16.f / 9.f), 6) << "one or two long shelves in landscape";
    EXPECT_LE(w.columnsFor(12, 9.f / 16.f), 4) << "three or more short ones in portrait";
    EXPECT_EQ(w.columnsFor(1, 9.f / 16.f), 1);
    EXPECT_EQ(w.columnsFor(0, 1.f), 1);
}

} // namespace
} // namespace limber::test

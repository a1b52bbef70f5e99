// The lining of cloth: an outfit's zone k + 8 draws zone k's colour in shade, so the
// inside of a skirt's bell seen from below reads as cloth, not as a hole. Skips
// without a GL 3.3 context.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

constexpr int width = 320, height = 160;

class ClothLiningRender : public test::OffscreenSuite<> {};

// Two squares side by side facing the camera and the light: the left in `left`, the right in `right`.
std::shared_ptr<const Mesh> squares(std::uint8_t left, std::uint8_t right) {
    auto m = std::make_shared<Mesh>();
    for (int side = 0; side < 2; ++side) {
        float x0 = side == 0 ? -1.05f : 0.05f;
        auto first = static_cast<std::uint32_t>(m->positions.size());
        for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
            m->positions.emplace_back(x0 + c.x, c.y - 0.5f, 0.f);
            m->normals.emplace_back(0, 0, 1);
            m->zones.push_back(side == 0 ? left : right);
        }
        m->indices.insert(m->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    m->recalculateBounds();
    return m;
}

TEST_F(ClothLiningRender, ALiningZoneDrawsItsZonesColourInShade) {
    test::TestWorld world;
    Screen::of(world.runtime()).setSize(width, height);
    auto* cam = test::addMainCamera(world.runtime(), {0, 0, 3}, {0, 0, 0}, {0, 0, 0, 1});
    SceneObject* sun = world->createObject("Sun");
    sun->transform().lookAt({0, 0, -1}); // the way the light travels: onto the squares' fronts
    sun->addComponent<Light>();
    auto cloth = std::make_shared<Material>("Cloth_Outfit");
    cloth->setColor("_Color_1", {0.2f, 0.4f, 0.9f, 1});
    cloth->setColor("_Color_3", {0.9f, 0.3f, 0.2f, 1});
    cloth->setFloat("_Glossiness", 0.5f);
    SceneObject* o = world->createObject("Squares");
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(cloth);

    auto colours = [&](std::uint8_t left, std::uint8_t right, const char* label) {
        r->setSharedMesh(squares(left, right));
        world->step();
        Texture t = test::renderFrame(offscreen(), world.runtime(), width, height, label);
        auto at = [&](glm::vec3 p) {
            glm::vec3 s = cam->worldToScreenPoint(p);
            return t.getPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        return std::pair{at({-0.55f, 0, 0}), at({0.55f, 0, 0})};
    };
    for (std::uint8_t zone : {0, 2}) {
        auto [outside, lining] = colours(zone, static_cast<std::uint8_t>(zone + 8), "cloth_lining");
        float lit = outside.r + outside.g + outside.b, shaded = lining.r + lining.g + lining.b;
        EXPECT_GT(shaded, 0.1f) << "zone " << int(zone) << ": the lining is drawn";
        EXPECT_LT(shaded, 0.7f * lit) << "zone " << int(zone) << ": in shade";
        // The zone's own colour: blue for zone 0, red for zone 2, on both sides.
        const float sign = zone == 0 ? 1.f : -1.f;
        EXPECT_GT(sign * (outside.b - outside.r), 0.1f) << int(zone);
        EXPECT_GT(sign * (lining.b - lining.r), 0.05f) << int(zone);
    }
    auto [a, b] = colours(0, 0, "cloth_plain");
    EXPECT_NEAR(a.r + a.g + a.b, b.r + b.g + b.b, 0.02f) << "the same zone on both sides draws the same";
}

} // namespace
} // namespace limber

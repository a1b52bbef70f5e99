// Contact shadows worked out from what a scene draws: where the blobs land,
// how they fade with height, what casts none, and the character's bones.
#include "engine/render/ContactShadows.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace limber {
namespace {

// All 32 bits are set, so no renderer is left out because of its layer.
constexpr std::uint32_t everyLayer = 0xffffffffu;

// Holds an empty world and one ContactShadows for a test. A test fills the world with boxes and
// calls gather, as often as it likes, to see the blobs for the scene as it stands then.
class ContactShadowsTest : public ::testing::Test {
protected:
    // Sizes are full edge lengths and center is the middle, so the underside lies at center.y -
    // size.y / 2: a crate 0.4 high placed at 0.2 stands on 0. The box gets a material of its own,
    // so alpha affects no other box.
    MeshRenderer* box(const char* name, glm::vec3 size, glm::vec3 center, float alpha = 1.f) {
        SceneObject* o = world->createObject(name);
        o->transform().setPosition(center);
        auto* r = o->addComponent<MeshRenderer>();
        MeshShape s;
        s.kind = ShapeKind::Box;
        s.size = size;
        r->setShape(s);
        auto m = std::make_shared<Material>(name);
        m->setColor({0.5f, 0.5f, 0.5f, alpha});
        r->setSharedMaterial(m);
        return r;
    }
    // The floor spans -3 to 3 in x and z, and props beyond that have nothing under them.
    void floor() { box("Floor", {6.f, 0.2f, 6.f}, {0.f, -0.1f, 0.f}); } // top at 0
    // The list is new on each call while the ContactShadows object is kept, so a second call after
    // a move also shows that no earlier blob lingers.
    std::vector<ContactShadow> gather() {
        std::vector<ContactShadow> out;
        shadows.gather(world.runtime(), everyLayer, out);
        return out;
    }

    test::TestWorld world;
    ContactShadows shadows;
};

TEST_F(ContactShadowsTest, APropStandingOnTheFloorCastsItsFootprintThere) {
    floor();
    box("Crate", {0.4f, 0.4f, 0.2f}, {1.f, 0.2f, -0.5f});
    auto blobs = gather();
    // Two boxes give one blob: the floor has nothing beneath it and casts none.
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_NEAR(blobs[0].center.x, 1.f, 1e-4f);
    EXPECT_NEAR(blobs[0].center.y, 0.f, 1e-4f) << "on the floor's top";
    EXPECT_NEAR(blobs[0].center.z, -0.5f, 1e-4f);
    // The crate is 0.4 wide and 0.2 deep, so the half size that counts is 0.2 and not 0.1.
    EXPECT_NEAR(blobs[0].radius, 0.2f * ContactShadows::propReach + ContactShadows::propMargin, 1e-4f)
        << "reaching out from the wider half size";
    EXPECT_NEAR(blobs[0].opacity, ContactShadows::propOpacity, 1e-4f);
}

TEST_F(ContactShadowsTest, ARisingPropsShadowStaysOnTheGroundGrowingAndFading) {
    floor();
    MeshRenderer* ball = box("Ball", {0.2f, 0.2f, 0.2f}, {0.f, 0.1f, 0.f});
    // Starting values outside the expected range let the first round pass both comparisons.
    float lastOpacity = 2.f, lastRadius = 0.f;
    for (float lift : {0.f, 0.3f, 0.6f}) {
        // The ball's half height is 0.1, so lift is exactly the gap under it: a lift of 0.3 puts
        // the middle at 0.4 and the underside at 0.3.
        ball->transform().setPosition({0.f, 0.1f + lift, 0.f});
        auto blobs = gather();
        ASSERT_EQ(blobs.size(), 1u) << "lifted " << lift;
        EXPECT_NEAR(blobs[0].center.y, 0.f, 1e-4f);
        EXPECT_LT(blobs[0].opacity, lastOpacity);
        EXPECT_GT(blobs[0].radius, lastRadius);
        lastOpacity = blobs[0].opacity;
        lastRadius = blobs[0].radius;
    }
    // The gap is now 0.1 more than propFade, the height at which a prop's shadow has faded out.
    ball->transform().setPosition({0.f, 0.1f + ContactShadows::propFade + 0.1f, 0.f});
    EXPECT_TRUE(gather().empty()) << "too high to cast";
}

TEST_F(ContactShadowsTest, TheHighestSlabUnderItIsTheGround) {
    floor();
    box("Pedestal", {1.f, 0.3f, 1.f}, {0.f, 0.15f, 0.f}); // top at 0.3
    // The underside is at 0.5 - 0.2 = 0.3, level with the pedestal's top, while the floor also
    // lies below; the nearer of the two has to win.
    box("Doll", {0.2f, 0.4f, 0.2f}, {0.f, 0.5f, 0.f});
    box("Beside", {0.2f, 0.4f, 0.2f}, {2.f, 0.2f, 0.f});
    auto blobs = gather();
    ASSERT_EQ(blobs.size(), 3u) << "the pedestal casts its own on the floor";
    // Doll and pedestal share x = 0, so the radius tells them apart. The x is compared exactly,
    // which relies on a blob keeping its box's own centre. A miss gives end(), which is ruled out
    // before the iterators are used.
    auto under = [&](float x, float radius) {
        return std::find_if(blobs.begin(), blobs.end(),
                            [&](const ContactShadow& s) { return s.center.x == x && std::abs(s.radius - radius) < 1e-4f; });
    };
    // The radius of a prop that touches its ground; one in the air would be wider and not be found
    // by it.
    auto reach = [](float half) { return half * ContactShadows::propReach + ContactShadows::propMargin; };
    auto doll = under(0.f, reach(0.1f)), pedestal = under(0.f, reach(0.5f)), beside = under(2.f, reach(0.1f));
    ASSERT_TRUE(doll != blobs.end() && pedestal != blobs.end() && beside != blobs.end());
    EXPECT_NEAR(doll->center.y, 0.3f, 1e-4f) << "on the pedestal";
    EXPECT_NEAR(pedestal->center.y, 0.f, 1e-4f);
    EXPECT_NEAR(beside->center.y, 0.f, 1e-4f) << "on the floor beside it";
}

// The arm of a pair of glasses, or a rail: a strip is nothing to stand on either.
TEST_F(ContactShadowsTest, AStripIsNotTheGround) {
    floor();
    box("Rail", {2.f, 0.02f, 0.04f}, {0.f, 0.49f, 0.f}); // top at 0.5
    // The underside is at 0.5, level with the rail, which is 0.04 across. By height alone the rail
    // would be the ground; passing over it leaves the floor, half a unit further down.
    box("Bead", {0.1f, 0.1f, 0.1f}, {0.f, 0.55f, 0.f});
    auto blobs = gather();
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_NEAR(blobs[0].center.y, 0.f, 1e-4f) << "on the floor, faint, not on the rail";
}

// One scene that must give no blob. The cases differ from an ordinary prop in one respect:
// thickness, extent, alpha, or what lies below.
struct NonCaster {
    // Names the object and also the generated test, so it must be unique and made of letters and
    // digits.
    const char* what;
    glm::vec3 size, center;
    float alpha;
    bool withFloor;
};

class ContactShadowsNone : public ContactShadowsTest, public ::testing::WithParamInterface<NonCaster> {};

TEST_P(ContactShadowsNone, CastsNothing) {
    const NonCaster& c = GetParam();
    if (c.withFloor) floor();
    box(c.what, c.size, c.center, c.alpha);
    EXPECT_TRUE(gather().empty());
}

// The marking is 0.01 thick and lies flat on the floor; the wall is 4 wide and 2 high; the glass
// has alpha 0.5. The last two are the same opaque cube, once with no floor in the world and once
// at x = 9, past the floor's edge at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactShadowsNone,
    ::testing::Values(NonCaster{"Marking", {0.5f, 0.01f, 0.5f}, {0.f, 0.005f, 0.f}, 1.f, true},
                      NonCaster{"Wall", {4.f, 2.f, 0.2f}, {0.f, 1.f, -2.f}, 1.f, true},
                      NonCaster{"Glass", {0.3f, 0.3f, 0.3f}, {0.f, 0.15f, 0.f}, 0.5f, true},
                      NonCaster{"NoGround", {0.3f, 0.3f, 0.3f}, {0.f, 0.15f, 0.f}, 1.f, false},
                      NonCaster{"OffTheFloor", {0.3f, 0.3f, 0.3f}, {9.f, 0.15f, 0.f}, 1.f, true}),
    [](const auto& param) { return std::string(param.param.what); });

// A puff of a cloud on another: a ball's top is nothing to stand on.
TEST_F(ContactShadowsTest, APropOnARoundThingCastsNothingThere) {
    box("Puff", {0.6f, 0.6f, 0.6f}, {0.f, 3.3f, 0.f});      // top at 3.6, nothing under it
    box("UpperPuff", {0.4f, 0.4f, 0.4f}, {0.f, 3.8f, 0.f}); // sits on the puff
    EXPECT_TRUE(gather().empty());
}

// Puts the game's character at the origin on a floor whose top is at 0, so a blob's height can be
// compared with 0 and its x and z with a bone's.
class CharacterShadows : public ::testing::Test {
protected:
    void SetUp() override {
        auto templ = world->assets().loadTemplate("CharacterRig");
        // A fatal failure in SetUp keeps the test body from running, so the tests use rig and body
        // without checking them again.
        ASSERT_TRUE(templ && templ->valid);
        SceneObject* f = world->createObject("Floor");
        f->transform().setPosition({0.f, -0.1f, 0.f});
        auto* r = f->addComponent<MeshRenderer>();
        MeshShape s;
        s.kind = ShapeKind::Box;
        s.size = {6.f, 0.2f, 6.f};
        r->setShape(s);
        // glm::quat takes w first, so this is no rotation.
        rig = world->instantiate(*templ, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        body = rig->getComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(body && body->usesBones());
    }
    std::vector<ContactShadow> gather() {
        std::vector<ContactShadow> out;
        shadows.gather(world.runtime(), 0xffffffffu, out);
        return out;
    }
    test::TestWorld world{test::gameAssets()};
    SceneObject* rig = nullptr;
    SkinnedMeshRenderer* body = nullptr;
    ContactShadows shadows;
};

TEST_F(CharacterShadows, StandingTheFeetCastTheDarkestBlobsOnTheFloor) {
    auto blobs = gather();
    ASSERT_FALSE(blobs.empty());
    for (const ContactShadow& s : blobs) EXPECT_NEAR(s.center.y, 0.f, 1e-4f);
    // Dereferencing the result needs a list that is not empty, as asserted above.
    const ContactShadow& dark = *std::max_element(blobs.begin(), blobs.end(),
                                                  [](const ContactShadow& a, const ContactShadow& b) { return a.opacity < b.opacity; });
    EXPECT_GT(dark.opacity, ContactShadows::boneOpacity * 0.8f) << "a bone at the ground";
    Transform* foot = rig->transform().find("LeftFoot");
    // The full path is tried when the short name finds nothing directly.
    if (!foot) foot = rig->transform().find("Root/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
    ASSERT_TRUE(foot);
    // Stays huge if no blob is dark enough, which fails the check below. Distance is taken in x
    // and z, since the blob is on the floor and the foot bone above it.
    float toFoot = 1e9f;
    for (const ContactShadow& s : blobs)
        if (s.opacity > ContactShadows::boneOpacity * 0.6f)
            toFoot = std::min(toFoot, glm::length(glm::vec2(s.center.x, s.center.z) - glm::vec2(foot->position().x, foot->position().z)));
    EXPECT_LT(toFoot, 0.2f) << "one of the dark ones under the foot";
}

TEST_F(CharacterShadows, LyingDownTheBodyCastsAlongItsLength) {
    float standing = 0.f;
    // The character stands at z = 0, so this is how far its shadow reaches to front or back while
    // upright.
    for (const ContactShadow& s : gather()) standing = std::max(standing, std::abs(s.center.z));
    // Laid on its back, as a ragdoll falls.
    rig->transform().setPosition({0.f, 0.1f, 0.f});
    // Minus 90 degrees about x takes up to -Z and forward to up: a point 1.5 high ends 1.5 away
    // along -Z, face upwards. The lift of 0.1 above keeps the bones just over the floor.
    rig->transform().setRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0)));
    auto blobs = gather();
    float lying = 0.f;
    int dark = 0;
    for (const ContactShadow& s : blobs) {
        lying = std::max(lying, std::abs(s.center.z));
        if (s.opacity > ContactShadows::boneOpacity * 0.5f) ++dark;
    }
    EXPECT_GT(lying, standing + 1.f) << "the shadow reaches from head to feet";
    EXPECT_GT(dark, 10) << "most bones lie near the floor";
}

TEST_F(CharacterShadows, ClothesOnTheSameBonesAddNoBlobs) {
    size_t alone = gather().size();
    SceneObject* top = world->createObject("Top", rig);
    auto* clothes = top->addComponent<SkinnedMeshRenderer>();
    // The mesh's bone indexes point into the bones list, so the two are copied together.
    clothes->setSharedMesh(body->sharedMesh());
    clothes->bones = body->bones;
    EXPECT_EQ(gather().size(), alone);
}

TEST_F(CharacterShadows, BlobsComeInTheBonesOrderNotTheirPlaceInMemory) {
    // Overlapping blobs blend differently in another order: the order must not hang on where the
    // bones happen to be allocated. Listed against their addresses, so address order is the reverse.
    std::sort(body->bones.begin(), body->bones.end(),
              [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) { return a.get() > b.get(); });
    auto blobs = gather();
    // With only a few blobs, a wrong order could pass by luck.
    ASSERT_GT(blobs.size(), 10u);
    // The bones too high to cast are left out; the others keep their order.
    size_t bone = 0;
    // The bone index moves forward and never back. Blobs from bones 2 and 5 are found in that
    // order; if 5 came first, the search for 2 would run off the end and fail.
    for (size_t i = 0; i < blobs.size(); ++i) {
        // Height is left out of the match, because a blob lies on the ground beneath its bone.
        auto under = [&](size_t b) {
            glm::vec3 p = body->bones[b]->transform().position();
            return std::abs(blobs[i].center.x - p.x) < 1e-5f && std::abs(blobs[i].center.z - p.z) < 1e-5f;
        };
        while (bone < body->bones.size() && !under(bone)) ++bone;
        ASSERT_LT(bone, body->bones.size()) << "blob " << i << " is out of the bones' order";
        // Stepping past the match keeps two blobs from claiming the same bone.
        ++bone;
    }
}

TEST_F(CharacterShadows, PiecesWornOnTheHeadCastAndCatchNothing) {
    size_t alone = gather().size();
    Transform* head = rig->transform().find("Root/Hips/Spine/Chest/Neck/Head");
    ASSERT_TRUE(head);
    glm::vec3 at = head->position();
    // A brim just under the head bone and a lump of hair on it, as hats and hair are built.
    auto piece = [&](const char* name, glm::vec3 size, glm::vec3 center) {
        // Being children of the head bone makes the pieces part of the character and not props.
        // The parent is set first, and the position given after it is in world space.
        SceneObject* o = world->createObject(name, &head->sceneObject());
        o->transform().setPosition(center);
        MeshShape s;
        s.kind = ShapeKind::Box;
        s.size = size;
        o->addComponent<MeshRenderer>()->setShape(s);
    };
    piece("Brim", {0.3f, 0.02f, 0.3f}, at - glm::vec3(0.f, 0.05f, 0.f));
    // Its underside is 0.04 below the head bone, exactly where the brim's top is, so it would rest
    // on the brim if worn pieces could catch shadows.
    piece("Lump", {0.1f, 0.1f, 0.1f}, at + glm::vec3(0.f, 0.01f, 0.f));
    auto blobs = gather();
    EXPECT_EQ(blobs.size(), alone);
    for (const ContactShadow& s : blobs) EXPECT_NEAR(s.center.y, 0.f, 1e-4f) << "every blob on the floor";
}

TEST_F(CharacterShadows, TooHighToCast) {
    // Five units up, the lowest bones too are beyond the height where shadows end.
    rig->transform().setPosition({0.f, 5.f, 0.f});
    EXPECT_TRUE(gather().empty());
}

} // namespace
} // namespace limber

/*
 * Builds skinned bodies from lists of segments and blend shapes, and checks the meshes, their bone
 * weights and the sharing of equal meshes. The first fixture uses the game's character, which is
 * built when its template is instantiated; the arm and the skirt are small skeletons made by hand.
 * There, a test fills in the segments, calls build and reads the mesh from the renderer. A build
 * reads the bones' pose at that moment, so bones are posed before it to change the mesh and after
 * it to bend the skin.
 */
#include "engine/scene/SceneDescription.h"
#include "engine/anim/SkirtDrape.h"
#include "engine/render/ProceduralBody.h"

#include "engine/render/BodyMeshCache.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Compares vertex by vertex over the length of a, so b must be at least as long and in the same
// order.
float maxDistance(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, glm::length(a[i] - b[i]));
    return worst;
}

// Counts the transform itself, so a bone without children gives 1.
int countBones(const Transform& t) {
    int n = 1;
    for (const Transform* c : t.children()) n += countBones(*c);
    return n;
}

// The game's character: its body is built from the template's description.
class CharacterBody : public ::testing::Test {
protected:
    void SetUp() override {
        auto templ = world->assets().loadTemplate("CharacterRig");
        ASSERT_TRUE(templ && templ->valid);
        // The rig stands away from the origin and turned a quarter, so a mesh built in world space
        // instead of the rig's own would show.
        rig = world->instantiate(*templ, {2, 0, 1}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
        body = rig->getComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(body && body->sharedMesh());
    }
    test::TestWorld world{test::gameAssets()};
    SceneObject* rig = nullptr;
    SkinnedMeshRenderer* body = nullptr;
};

TEST_F(CharacterBody, IsOneSoundSkinnedMeshOverTheWholeSkeleton) {
    // A segment or shape that cannot be built is reported as a warning, so one bad entry in the
    // character's description fails here.
    for (const LogLine& l : world.log().lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.message;
    const Mesh& mesh = *body->sharedMesh();
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_GT(mesh.vertexCount(), 1000u);
    // Checked for the whole list first, because the loop below reads positions through these
    // indexes.
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertexCount());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& p = mesh.positions;
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product points to the side from which the corners run counterclockwise, and
        // its length is twice the area. Triangles with almost no area have no usable direction and
        // are passed over. For the others it must agree with the sum of the corner normals.
        glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::length(face) < 1e-10f) continue;
        ASSERT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.f) << "triangle " << i / 3 << " faces inwards";
    }
    for (size_t v = 0; v < mesh.vertexCount(); ++v) {
        // Skinning mixes bone matrices by these weights. A sum other than 1 would pull the vertex
        // towards the origin or push it away.
        glm::vec4 w = mesh.boneWeights[v];
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.f, 1e-5f) << "vertex " << v;
        ASSERT_GE(std::min({w.x, w.y, w.z, w.w}), 0.f) << "vertex " << v;
    }

    Transform* root = rig->transform().find("Root");
    ASSERT_NE(root, nullptr);
    // Every transform from Root down counts as a bone, sockets included, and each needs its own
    // bind pose at the same index.
    EXPECT_EQ(body->bones.size(), static_cast<size_t>(countBones(*root)));
    EXPECT_EQ(mesh.bindPoses.size(), body->bones.size());
    EXPECT_EQ(body->rootBone.get(), &root->sceneObject());
    for (const char* name : {"Root", "Head", "LeftShoulder", "RightShoulder", "SocketLeft", "SocketRight"})
        EXPECT_TRUE(std::any_of(body->bones.begin(), body->bones.end(), [&](const Ref<SceneObject>& b) { return b && b->name() == name; }))
            << name;

    ASSERT_GE(body->sharedMaterials().size(), 2u);
    EXPECT_EQ(body->sharedMaterials()[0]->name(), "Body_Skin");
    EXPECT_EQ(body->sharedMaterials()[1]->name(), "Body_Eyes");
    // A submesh draws with the material of the same index, so there may be spare materials but no
    // submesh without one.
    EXPECT_LE(static_cast<size_t>(mesh.subMeshCount()), body->sharedMaterials().size());
    EXPECT_GT(mesh.subMesh(1).indexCount, 0u) << "the eyes have their own slot";
}

TEST_F(CharacterBody, BlendShapesSitAtTheIndexesTheCharacterParametersUseAndEachVisiblyMovesTheBody) {
    const Mesh& mesh = *body->sharedMesh();
    // The indexes are fixed numbers that the character's parameters use, so moving a shape in the
    // description breaks them even when its name stays. The shapes looked up below by name may sit
    // anywhere.
    const std::vector<std::pair<int, const char*>> expected = {
        {0, "Body.Gender"},     {1, "Body.FaceShape"}, {2, "Body.LashLength"}, {36, "Body.BrowSize"},  {37, "Body.NoseBridgeAngle"},
        {38, "Body.NoseWidth"}, {39, "Body.NoseDown"}, {40, "Body.NoseUp"},    {41, "Body.MouthWide"}, {42, "Body.MouthThin"},
        {43, "Body.EyeDown"},   {44, "Body.EyeUp"},    {45, "Body.EyeSquare"}, {46, "Body.EarTipLength"}};
    for (auto [index, name] : expected) EXPECT_EQ(mesh.blendShapeName(index), name) << index;
    for (const char* name : {"Body.Fat", "Body.Thin", "Body.Muscle", "Body.Chest"}) EXPECT_GE(mesh.blendShapeIndex(name), 0) << name;
    // Every shape of the 47 is named "Body.X" (the pieces' follow rule pairs by that prefix) and
    // moves some vertex by at least 2 mm at full weight, which shows on a phone screen.
    ASSERT_GE(mesh.blendShapeCount(), 47);
    for (int i = 0; i < 47; ++i) {
        const BlendShape& shape = mesh.blendShapes[static_cast<size_t>(i)];
        EXPECT_EQ(shape.name.rfind("Body.", 0), 0u) << i << " " << shape.name;
        // One vertex moving far enough is sufficient: the largest offset counts, not the average.
        float largest = 0;
        for (const glm::vec3& d : shape.deltaPositions) largest = std::max(largest, glm::length(d));
        EXPECT_GE(largest, 0.002f) << i << " " << shape.name;
    }
}

TEST_F(CharacterBody, IsBoundInThePoseItWasBuiltInWhereverTheRigStands) {
    body->blendShapeWeights.clear(); // the template starts with a smile
    Mesh baked;
    // Baking applies the bones' present pose. In the pose of the build each bone's matrix and its
    // bind pose cancel out, so the baked vertices must equal the mesh, although the rig stands at
    // (2, 0, 1) and is turned.
    body->bakeMesh(baked);
    EXPECT_LT(maxDistance(baked.positions, body->sharedMesh()->positions), 1e-4f);
}

TEST_F(CharacterBody, AnotherCopyOfTheRigAnywhereSharesTheMeshBuiltOnce) {
    // The counter is static and other tests add to it, so differences are compared, not totals.
    const int builds = BodyMeshCache::builds();
    auto templ = world->assets().loadTemplate("CharacterRig");
    SceneObject* other = world->instantiate(*templ, {-3.7f, 0.2f, 5.1f}, glm::angleAxis(glm::radians(-33.f), glm::vec3(0, 1, 0)));
    auto* otherBody = other->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(otherBody && otherBody->sharedMesh());
    EXPECT_EQ(otherBody->sharedMesh(), body->sharedMesh()) << "one mesh object, so the GPU keeps one upload";
    EXPECT_EQ(BodyMeshCache::builds(), builds) << "nothing was rebuilt";
    EXPECT_NE(otherBody->bones[0].get(), body->bones[0].get()) << "each copy is driven by its own bones";

    // A rig bent before its body is built is bound in another pose: another mesh.
    world->destroyImmediate(other);
    other = world->instantiate(*templ);
    other->setActive(false);
    auto* maker = other->getComponent<ProceduralBody>();
    otherBody = other->getComponent<SkinnedMeshRenderer>();
    Transform* elbow = otherBody->bones[3]->transform().parent();
    elbow->setLocalRotation(elbow->localRotation() * glm::angleAxis(0.3f, glm::vec3(1, 0, 0)));
    // Instantiating has already built a body in the straight pose; the bend enters the mesh with
    // this second build.
    maker->build();
    EXPECT_NE(otherBody->sharedMesh(), body->sharedMesh());
    // Exactly one more: instantiating the straight rig again found the shared mesh, and only the
    // bent one was new.
    EXPECT_EQ(BodyMeshCache::builds(), builds + 1);
}

// The description is shared by a template's copies, not copied into each: a copy given a
// description of its own changes neither another copy's nor the template's.
TEST_F(CharacterBody, CopiesShareTheTemplatesDescriptionAndOneCopysOwnStaysItsOwn) {
    auto templ = world->assets().loadTemplate("CharacterRig");
    SceneObject* second = world->instantiate(*templ);
    SceneObject* third = world->instantiate(*templ);
    auto* a = second->getComponent<ProceduralBody>();
    auto* b = third->getComponent<ProceduralBody>();
    EXPECT_TRUE(a->segments.sameAs(b->segments));
    EXPECT_TRUE(a->blendShapes.sameAs(b->blendShapes));
    const size_t segments = a->segments->size();
    ASSERT_GT(segments, 1u);

    // Converting to a plain vector makes a copy. That copy is shortened and put back as a whole,
    // so the list the others share is not touched.
    std::vector<BodySegment> fewer = b->segments;
    fewer.pop_back();
    b->segments = std::move(fewer);
    b->build();
    EXPECT_EQ(a->segments->size(), segments) << "the other copy keeps the template's";
    EXPECT_NE(third->getComponent<SkinnedMeshRenderer>()->sharedMesh(), body->sharedMesh());
    // Building again from the untouched description has to find the mesh all the copies began
    // with.
    a->build();
    EXPECT_EQ(second->getComponent<SkinnedMeshRenderer>()->sharedMesh(), body->sharedMesh());
    // A copy made after the change shows that the template itself kept its full list.
    SceneObject* fourth = world->instantiate(*templ);
    EXPECT_EQ(fourth->getComponent<ProceduralBody>()->segments->size(), segments) << "and so do later copies";
    EXPECT_EQ(fourth->getComponent<SkinnedMeshRenderer>()->sharedMesh(), body->sharedMesh());
}

// A small arm: Root, Upper (a metre up), Lower and Hand half a metre apart below it.
class ArmBody : public ::testing::Test {
protected:
    // In the holder's space the joints lie on one vertical line: Upper at y = 1, Lower at 0.5,
    // Hand at 0. The holder stands at x = 0.5, so mesh space and world space differ and mixing
    // them up would show.
    void SetUp() override {
        holder = world->createObject("Arm");
        holder->transform().setPosition({0.5f, 0, 0});
        root = world->createObject("Root", holder);
        upper = world->createObject("Upper", root);
        upper->transform().setLocalPosition({0, 1, 0});
        lower = world->createObject("Lower", upper);
        lower->transform().setLocalPosition({0, -0.5f, 0});
        hand = world->createObject("Hand", lower);
        hand->transform().setLocalPosition({0, -0.5f, 0});
        maker = holder->addComponent<ProceduralBody>();
        // Cleared last, so that warnings() counts just what the test's own builds report.
        world.log().clear();
    }
    // A valid segment to start from: 0.05 thick at both ends, sharing weight over 0.1 at each, and
    // reaching to the bone's child. Tests change one field of it at a time.
    static BodySegment tube(std::string bone) {
        BodySegment s;
        s.bone = std::move(bone);
        s.radius = {0.05f, 0.05f};
        s.blend = {0.1f, 0.1f};
        return s;
    }
    // The returned mesh is kept alive by the renderer, and another build may replace it there.
    // Tests that build twice therefore copy the vertex count out as a number first.
    const Mesh& build(std::vector<BodySegment> segments, std::vector<BodyBlendShape> shapes = {}) {
        maker->segments = std::move(segments);
        maker->blendShapes = std::move(shapes);
        maker->build();
        return *maker->renderer()->sharedMesh();
    }
    // The place in the renderer's bone list is what a vertex stores in boneIndices; -1 means that
    // the object is not a bone of this body.
    int boneIndex(SceneObject* o) const {
        const auto& bones = maker->renderer()->bones;
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].get() == o) return static_cast<int>(i);
        return -1;
    }
    // Adds up all four slots, since nothing here says which slot a bone takes. A bone that does
    // not influence the vertex gives 0.
    float weightOn(const Mesh& m, size_t v, int bone) const {
        float w = 0;
        for (int k = 0; k < 4; ++k)
            if (m.boneIndices[v][k] == bone) w += m.boneWeights[v][k];
        return w;
    }
    int warnings() {
        int n = 0;
        // The comparison counts as 1 or 0.
        for (const LogLine& l : world.log().lines()) n += l.level == LogLevel::Warning;
        return n;
    }

    test::TestWorld world;
    SceneObject *holder = nullptr, *root = nullptr, *upper = nullptr, *lower = nullptr, *hand = nullptr;
    ProceduralBody* maker = nullptr;
};

TEST_F(ArmBody, SharesWeightWithTheNeighbourBoneOnlyNearTheJoint) {
    const Mesh& m = build({tube("Upper"), tube("Lower")});
    int u = boneIndex(upper), l = boneIndex(lower);
    glm::vec3 elbow(0, 0.5f, 0); // in the mesh's space
    bool sawJoint = false, sawMiddle = false;
    for (size_t v = 0; v < m.vertexCount(); ++v) {
        float d = std::abs(m.positions[v].y - elbow.y);
        // Rings lie about 0.025 apart, so one is expected within half of that, 0.0125, of the
        // elbow. There the two bones share the vertex evenly.
        if (d < 0.013f) {
            sawJoint = true;
            EXPECT_NEAR(weightOn(m, v, u), 0.5f, 0.1f);
            EXPECT_NEAR(weightOn(m, v, l), 0.5f, 0.1f);
        } else if (d > 0.15f && m.positions[v].y > 0.6f && m.positions[v].y < 0.85f) {
            // At least 0.15 from the elbow is well outside the 0.1 over which weight is shared.
            // The limits on y keep clear of the shoulder end as well.
            sawMiddle = true;
            EXPECT_FLOAT_EQ(weightOn(m, v, u), 1.f) << "mid upper arm is rigid";
        }
    }
    // Without this, a mesh with no rings in either range would pass with nothing checked.
    EXPECT_TRUE(sawJoint && sawMiddle);
}

TEST_F(ArmBody, SkinnedVerticesFollowTheirBoneAsItTurns) {
    const Mesh& m = build({tube("Upper"), tube("Lower")});
    auto* r = maker->renderer();
    int u = boneIndex(upper), l = boneIndex(lower);
    // Taken before the turn, because the movement is worked out from the old matrix and the new
    // one.
    glm::mat4 before = lower->transform().worldMatrix();
    // Minus 90 degrees about x takes down to +Z, so the hanging forearm points forward.
    lower->transform().setLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0)));
    // Undoes the old pose and applies the new one, which gives the bone's movement in world space.
    glm::mat4 move = lower->transform().worldMatrix() * glm::inverse(before);
    glm::mat4 toMesh = glm::inverse(holder->transform().worldMatrix());
    Mesh baked;
    r->bakeMesh(baked);
    int onLower = 0, onUpper = 0;
    for (size_t v = 0; v < m.vertexCount(); ++v) {
        glm::vec3 placed = holder->transform().transformPoint(m.positions[v]);
        // Vertices that belong wholly to one bone have an exact expected place. Those near the
        // joint mix two movements and are left out.
        if (weightOn(m, v, l) > 0.9999f) {
            ++onLower;
            // Mesh to world was done in placed; then comes the bone's movement and the way back to
            // mesh space.
            glm::vec3 expected(toMesh * move * glm::vec4(placed, 1.f));
            ASSERT_LT(glm::length(baked.positions[v] - expected), 1e-4f) << "vertex " << v;
        } else if (weightOn(m, v, u) > 0.9999f) {
            ++onUpper;
            ASSERT_LT(glm::length(baked.positions[v] - m.positions[v]), 1e-4f) << "vertex " << v;
        }
    }
    EXPECT_GT(onLower, 50);
    EXPECT_GT(onUpper, 50);
    EXPECT_LT(baked.bounds().max().z, 0.6f) << "the forearm swung forward";
    // The forearm is 0.5 long and now lies along +Z from the elbow, so the furthest vertex should
    // be near z = 0.5.
    EXPECT_GT(baked.bounds().max().z, 0.4f);
}

// One way of spoiling a valid segment, and the middle part of the warning it must cause.
struct BadSegment {
    const char* what;
    std::function<void(BodySegment&)> spoil;
    const char* message;
};

class ArmBodyBad : public ArmBody, public ::testing::WithParamInterface<BadSegment> {};

TEST_P(ArmBodyBad, IsSkippedWithAWarningAndTheRestIsBuilt) {
    // What the sound segment gives alone; the second build must come to the same number, so the
    // bad one left no stray vertices behind.
    size_t good = build({tube("Upper")}).vertexCount();
    BodySegment bad = tube("Lower");
    // The warning speaks of the segment by its name, which the check below looks for.
    bad.name = "Broken";
    GetParam().spoil(bad);
    const Mesh& m = build({tube("Upper"), bad});
    EXPECT_EQ(m.vertexCount(), good);
    EXPECT_EQ(m.validate(), "");
    // One fault gives one warning, and the sound build before it gave none.
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(world.log().containsSubstring(std::string("segment \"Broken\" ") + GetParam().message + "; skipped"));
}

// The cases change one thing each, so the message shows which check caught it. Hand has no child
// to reach. Shortening by 0.3 at both ends leaves 0.5 - 0.6 = -0.1 of length. NotANumber matters
// because NaN fails every comparison, so a test for radius below 0 would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmBodyBad,
    ::testing::Values(BadSegment{"UnknownBone", [](BodySegment& s) { s.bone = "Tail"; }, "names no bone \"Tail\""},
                      BadSegment{"UnknownEnd", [](BodySegment& s) { s.to = "Tail"; }, "reaches for no bone \"Tail\""},
                      BadSegment{"NothingToReach", [](BodySegment& s) { s.bone = "Hand"; }, "has no child bone to reach and no axis"},
                      BadSegment{"NoLength", [](BodySegment& s) { s.to = "Lower"; }, "has no length"},
                      BadSegment{"NoRadius", [](BodySegment& s) { s.radius = {0, 0}; }, "has no usable radius"},
                      BadSegment{"NegativeRadius", [](BodySegment& s) { s.radius = {-0.1f, 0.05f}; }, "has no usable radius"},
                      BadSegment{"NotANumber", [](BodySegment& s) { s.radius.y = NAN; }, "has no usable radius"},
                      BadSegment{"PointedTube", [](BodySegment& s) { s.radius.y = 0; }, "is a tube with a zero radius"},
                      BadSegment{"FlatAspect", [](BodySegment& s) { s.aspect = 0; }, "has an aspect that is not above 0"},
                      BadSegment{"SlotPastTheEnd", [](BodySegment& s) { s.slot = 99; }, "has a material slot outside 0..15"},
                      BadSegment{"NegativeSlot", [](BodySegment& s) { s.slot = -1; }, "has a material slot outside 0..15"},
                      BadSegment{"ShortenedAway", [](BodySegment& s) { s.extend = {-0.3f, -0.3f}; }, "is extended to nothing"},
                      BadSegment{"PointedSkirt",
                                 [](BodySegment& s) {
                                     s.shape = BodySegmentShape::Skirt;
                                     // The other radius stays 0.05, so the segment still has a
                                     // usable radius and the skirt's own rule has to refuse it.
                                     s.radius.x = 0;
                                 },
                                 "is a skirt with a zero radius"},
                      BadSegment{"FollowsOneBone", [](BodySegment& s) { s.follow = {"Upper"}; }, "does not follow two bones, a left and a right one"},
                      BadSegment{"FollowsNoBone", [](BodySegment& s) { s.follow = {"Upper", "Tail"}; }, "follows no bone \"Tail\""}),
    [](const auto& param) { return std::string(param.param.what); });

// The shared meshes are found by a key of names and sizes; any other difference is another body.
TEST_F(ArmBody, OnlyTheSameDescriptionSharesAMesh) {
    BodyBlendShape fat;
    fat.name = "Fat";
    BodyShapeEdit inflate;
    inflate.segments = {"Upper"};
    inflate.inflate = 0.02f;
    fat.edits = {inflate};
    // Returns the shared pointer by value. Holding on to the first mesh keeps its address from
    // being reused, which would make a new mesh look like the old one.
    auto meshOf = [&](std::vector<BodySegment> segments, std::vector<BodyBlendShape> shapes, float spacing) {
        maker->spacing = spacing;
        build(std::move(segments), std::move(shapes));
        return maker->renderer()->sharedMesh();
    };
    const auto first = meshOf({tube("Upper"), tube("Lower")}, {fat}, 0.025f);
    // The lists are built afresh, so a match here rests on their contents and not on where they
    // are stored.
    EXPECT_EQ(meshOf({tube("Upper"), tube("Lower")}, {fat}, 0.025f), first);
    BodySegment wide = tube("Lower");
    wide.radius = {0.08f, 0.05f};
    BodySegment toHand = tube("Lower");
    toHand.to = "Hand";
    BodyBlendShape fatter = fat;
    // Nothing but the amount of an edit differs: 0.04 in place of 0.02.
    fatter.edits[0].inflate *= 2.f;
    EXPECT_NE(meshOf({tube("Upper"), wide}, {fat}, 0.025f), first) << "a radius";
    EXPECT_NE(meshOf({tube("Upper"), toHand}, {fat}, 0.025f), first) << "where a segment ends";
    EXPECT_NE(meshOf({tube("Upper"), tube("Lower")}, {fatter}, 0.025f), first) << "how far a shape moves";
    EXPECT_NE(meshOf({tube("Upper"), tube("Lower")}, {fat}, 0.03f), first) << "the spacing of rings";
}

// A description that found a mesh is not compared again the next time it asks; the pose of
// its bones and the spacing of rings still are.
TEST_F(ArmBody, TheSameDescriptionInAnotherPoseOrSpacingIsAnotherMesh) {
    build({tube("Upper"), tube("Lower")});
    const auto first = maker->renderer()->sharedMesh();
    // The description is left alone between the two builds, so this is the quick way back to the
    // mesh.
    maker->build();
    EXPECT_EQ(maker->renderer()->sharedMesh(), first);
    maker->spacing = 0.03f;
    maker->build();
    EXPECT_NE(maker->renderer()->sharedMesh(), first) << "the spacing of rings";
    // Back at the first spacing the first mesh is found again, so the build in between did not
    // push it out.
    maker->spacing = 0.025f;
    maker->build();
    EXPECT_EQ(maker->renderer()->sharedMesh(), first);
    // The bone moves 0.1 further down while the description stays the same to the letter, so the
    // pose alone has to tell the meshes apart.
    lower->transform().setLocalPosition({0, -0.6f, 0});
    maker->build();
    EXPECT_NE(maker->renderer()->sharedMesh(), first) << "another pose";
}

TEST_F(ArmBody, AMissingSkeletonBuildsNothingAndSaysSo) {
    maker->skeleton = "Spine";
    maker->segments = {tube("Upper")};
    // Called directly because the build helper dereferences the mesh, and here there may be none.
    maker->build();
    EXPECT_TRUE(world.log().contains("ProceduralBody on \"Arm\": no bone \"Spine\" below it; no body is built", LogLevel::Warning));
}

TEST_F(ArmBody, BlendShapesMoveOnlyTheSegmentsTheyName) {
    BodySegment ball = tube("Lower");
    ball.name = "Ball";
    ball.shape = BodySegmentShape::Ellipsoid;
    // The 3 is the index the shape asks for; the -1 given to Lift below asks for none.
    BodyBlendShape fat{"Fat", 3, {}};
    BodyShapeEdit inflate;
    inflate.segments = {"Upper"};
    inflate.inflate = 0.01f;
    fat.edits.push_back(inflate);
    BodyBlendShape lift{"Lift", -1, {}};
    BodyShapeEdit up;
    up.segments = {"Ball"};
    // The move is given along this bone's axes, not the mesh's.
    up.bone = "Lower";
    up.move = {0, 0, 0.02f};
    lift.edits.push_back(up);
    // Turned before the build, which reads the pose: a move of 0.02 along the bone's z then comes
    // out as (0.02, 0, 0) in the mesh.
    lower->transform().setLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0))); // Lower's z is the world's x
    // Vertices follow the order of the segments, so in the joint mesh those below this count
    // belong to Upper and the rest to the ball.
    size_t upperVertices = build({tube("Upper")}).vertexCount();
    const Mesh& m = build({tube("Upper"), ball}, {fat, lift});

    // Fat at 3 and Lift at 4 make five: the places 0 to 2 are filled with nameless shapes so that
    // the indexes hold.
    ASSERT_EQ(m.blendShapeCount(), 5);
    EXPECT_EQ(m.blendShapeIndex("Fat"), 3);
    EXPECT_EQ(m.blendShapeIndex("Lift"), 4) << "no index: the one after the highest";
    for (int unused : {0, 1, 2}) EXPECT_EQ(m.blendShapeName(unused), "");
    EXPECT_EQ(m.validate(), "");

    const auto& fatDelta = m.blendShapes[3].deltaPositions;
    const auto& liftDelta = m.blendShapes[4].deltaPositions;
    for (size_t v = 0; v < m.vertexCount(); ++v) {
        if (v < upperVertices) {
            ASSERT_NEAR(glm::dot(fatDelta[v], m.normals[v]), 0.01f, 1e-5f) << "out along the normal";
            ASSERT_EQ(liftDelta[v], glm::vec3(0.f));
        } else {
            ASSERT_EQ(fatDelta[v], glm::vec3(0.f));
            ASSERT_LT(glm::length(liftDelta[v] - glm::vec3(0.02f, 0, 0)), 1e-5f) << "moved in the bone's own frame";
        }
    }
    // The empty places are not an error and are not reported.
    EXPECT_EQ(warnings(), 0);

    maker->renderer()->setBlendShapeWeight(3, SkinnedMeshRenderer::fullWeight * 0.5f);
    Mesh baked;
    maker->renderer()->bakeMesh(baked);
    // Half of 0.01 is 0.005. Extents are half sizes and both sides move out, so they grow by that
    // amount once, not twice.
    EXPECT_NEAR(baked.bounds().extents.x, m.bounds().extents.x + 0.005f, 1e-4f) << "half weight, half the offset";
}

TEST_F(ArmBody, BadBlendShapesAreSkippedWithAWarning) {
    BodyShapeEdit nowhere;
    nowhere.segments = {"Wing"};
    nowhere.inflate = 0.01f;
    BodyShapeEdit noBone;
    noBone.segments = {"Upper"};
    noBone.bone = "Tail";
    // The four shapes fail in different ways. Fat and Odd keep their places and lose just the bad
    // edit; Thin and Huge are dropped whole. What remains is indexes 0 and 1, hence a count of 2.
    const Mesh& m = build({tube("Upper")}, {{"Fat", 0, {nowhere}}, {"Thin", 0, {}}, {"Huge", 100000, {}}, {"Odd", 1, {noBone}}});
    EXPECT_EQ(m.blendShapeCount(), 2);
    // The first shape to take an index keeps it.
    EXPECT_EQ(m.blendShapeName(0), "Fat");
    EXPECT_EQ(m.validate(), "");
    EXPECT_TRUE(world.log().containsSubstring("blend shape \"Fat\" names no segment \"Wing\""));
    EXPECT_TRUE(world.log().containsSubstring("blend shape \"Thin\" takes index 0 of \"Fat\"; skipped"));
    EXPECT_TRUE(world.log().containsSubstring("blend shape \"Huge\" has an index past 255; skipped"));
    EXPECT_TRUE(world.log().containsSubstring("blend shape \"Odd\" names no bone \"Tail\""));
    EXPECT_EQ(warnings(), 4);
}

} // namespace
// Hips a metre up with a thin leg on each side (the left one at -x), half a metre long.
class SkirtBody : public ::testing::Test {
protected:
    // The hips are at y = 1 and the skirt's axis runs 0.4 down, so the waist is at 1 and the hem
    // at 0.6. The legs start at 0.97 and end at 0.47, below the hem, so a raised leg meets the
    // cloth.
    void SetUp() override {
        holder = world->createObject("Doll");
        root = world->createObject("Root", holder);
        hips = world->createObject("Hips", root);
        hips->transform().setLocalPosition({0, 1, 0});
        left = world->createObject("LeftLeg", hips);
        left->transform().setLocalPosition({-0.08f, -0.03f, 0});
        world->createObject("LeftKnee", left)->transform().setLocalPosition({0, -0.5f, 0});
        right = world->createObject("RightLeg", hips);
        right->transform().setLocalPosition({0.08f, -0.03f, 0});
        world->createObject("RightKnee", right)->transform().setLocalPosition({0, -0.5f, 0});
        maker = holder->addComponent<ProceduralBody>();
        BodySegment skirt;
        skirt.name = "Skirt";
        skirt.bone = "Hips";
        skirt.shape = BodySegmentShape::Skirt;
        skirt.axis = {0, -0.4f, 0};
        skirt.radius = {0.15f, 0.3f};
        skirt.blend = {0, 0};
        // The order matters: the left bone comes first, then the right.
        skirt.follow = {"LeftLeg", "RightLeg"};
        skirt.clear = {0.05f, 0.04f};
        maker->segments = {skirt};
        maker->build();
        // A plain pointer is enough because the renderer holds the mesh and no test here builds
        // again.
        mesh = maker->renderer()->sharedMesh().get();
    }
    // Adds the weight of the vertex slots whose bone is this object, found through the renderer's
    // bone list.
    float weightOn(size_t v, SceneObject* bone) const {
        const auto& bones = maker->renderer()->bones;
        float w = 0;
        for (int k = 0; k < 4; ++k)
            if (bones[mesh->boneIndices[v][k]].get() == bone) w += mesh->boneWeights[v][k];
        return w;
    }
    // The distance from the vertical axis, which is the skirt's radius at that height because the
    // hips stand straight above the holder.
    static float across(const glm::vec3& p) { return std::hypot(p.x, p.z); }
    // Within 0.02 of the hem at 0.6; atWaist stays within 0.005 of the top at 1, where the flare
    // has hardly begun.
    bool atHem(size_t v) const { return mesh->positions[v].y < 0.62f; }
    bool atWaist(size_t v) const { return mesh->positions[v].y > 0.995f; }

    test::TestWorld world;
    SceneObject *holder = nullptr, *root = nullptr, *hips = nullptr, *left = nullptr, *right = nullptr;
    ProceduralBody* maker = nullptr;
    const Mesh* mesh = nullptr;
};

TEST_F(SkirtBody, FlaresFromTheWaistToAnOpenHem) {
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->validate(), "");
    int hem = 0, waist = 0;
    for (size_t v = 0; v < mesh->vertexCount(); ++v) {
        float r = across(mesh->positions[v]);
        if (atHem(v)) {
            ++hem;
            // The hem's radius is 0.3. A cap across the opening would bring in vertices near the
            // middle, with a radius close to 0.
            EXPECT_GT(r, 0.28f) << "nothing closes under the hem, vertex " << v;
        } else if (atWaist(v)) {
            ++waist;
            EXPECT_LT(r, 0.16f) << "vertex " << v;
        }
        EXPECT_GT(mesh->positions[v].y, 0.59f) << "no pole hangs below the hem";
    }
    // The counts show that both height ranges caught whole rings, so the checks in the loop did
    // run.
    EXPECT_GT(hem, 20);
    EXPECT_GT(waist, 20);
    // The inside is the lining, zone 8, and lies within the outside at every height.
    float outsideAtHem = 1e9f, liningAtHem = 0;
    int lining = 0;
    for (size_t v = 0; v < mesh->vertexCount(); ++v) {
        ASSERT_TRUE(mesh->zones[v] == 0 || mesh->zones[v] == 8) << v;
        if (mesh->zones[v] == 8) ++lining;
        if (mesh->positions[v].y < 0.65f && mesh->positions[v].y > 0.6f) {
            float r = across(mesh->positions[v]);
            if (mesh->zones[v] == 8) liningAtHem = std::max(liningAtHem, r);
            else outsideAtHem = std::min(outsideAtHem, r);
        }
    }
    EXPECT_GT(lining, 100);
    EXPECT_GT(liningAtHem, 0.f);
    // The widest lining is compared with the narrowest outside over the whole band from 0.6 to
    // 0.65, which asks more than comparing them height by height.
    EXPECT_LT(liningAtHem, outsideAtHem);
}

TEST_F(SkirtBody, TheHemHangsOnPanelsThatSwingOverARaisedKneeWhileTheWaistStaysOnTheHips) {
    // SetUp adds no SkirtDrape, so finding one shows that it came with the body.
    auto* drape = holder->getComponent<SkirtDrape>();
    ASSERT_NE(drape, nullptr);
    ASSERT_EQ(drape->drapes().size(), 1u);
    for (size_t v = 0; v < mesh->vertexCount(); ++v) {
        // The share of the vertex that hangs on bones the drape owns, as opposed to the
        // skeleton's.
        float onPanels = 0;
        for (int k = 0; k < 4; ++k)
            if (drape->ownsBone(maker->renderer()->bones[mesh->boneIndices[v][k]].get())) onPanels += mesh->boneWeights[v][k];
        if (atWaist(v)) {
            EXPECT_GT(weightOn(v, hips), 0.99f) << v;
        } else if (atHem(v)) {
            EXPECT_GT(onPanels, 0.99f) << v;
        }
    }
    // Runs one frame so that the drape can place its panels, bakes the result and compares it with
    // the mesh as built. It gives the largest rise and the largest movement among the vertices
    // that where accepts. Rise starts at 0, so cloth that sinks shows in the movement alone.
    auto hemMoves = [&](auto&& where) {
        world->runFrames(1);
        Mesh baked;
        maker->renderer()->bakeMesh(baked);
        float rise = 0, move = 0;
        for (size_t v = 0; v < mesh->vertexCount(); ++v)
            if (where(mesh->positions[v])) {
                rise = std::max(rise, baked.positions[v].y - mesh->positions[v].y);
                move = std::max(move, glm::length(baked.positions[v] - mesh->positions[v]));
            }
        return std::pair{rise, move};
    };
    // Left is -x and front is +z, as with the legs in SetUp.
    auto frontLeftOfHem = [&](const glm::vec3& p) { return p.y < 0.62f && p.x < 0 && p.z > 0.15f; };
    auto rightOfHem = [&](const glm::vec3& p) { return p.y < 0.62f && p.x > 0.27f; };
    auto waist = [&](const glm::vec3& p) { return p.y > 0.995f; };
    // Checked before a leg moves, because the panels must not disturb the cloth just by being
    // there.
    EXPECT_LT(hemMoves(frontLeftOfHem).second, 1e-4f) << "legs hanging inside the bell move nothing";
    EXPECT_LT(hemMoves(rightOfHem).second, 1e-4f);

    // The left knee comes up in front: the front of the hem on the left rises over it, the right stays.
    left->transform().setLocalRotation(glm::angleAxis(glm::radians(-70.f), glm::vec3(1, 0, 0)));
    // At 70 degrees the knee is 0.5 * cos(70°), about 0.17, below the hip joint: at y = 0.8 and
    // 0.47 forward. That is 0.2 above the hem, which has to rise most of that way.
    EXPECT_GT(hemMoves(frontLeftOfHem).first, 0.15f);
    EXPECT_LT(hemMoves(rightOfHem).second, 0.01f);
    EXPECT_LT(hemMoves(waist).second, 1e-4f);
    // Down again, the cloth hangs as it was made.
    left->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    // One frame is enough to return, so the drape keeps nothing of the raised pose.
    EXPECT_LT(hemMoves(frontLeftOfHem).second, 1e-4f);
}

} // namespace limber

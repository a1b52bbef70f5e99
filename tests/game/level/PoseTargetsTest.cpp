/*
 * Runs TargetsManager in a level put together in code and checks selection, release, snapping,
 * scoring, completion and the effects that go with them. handle() builds a bone, a handle and its
 * destinations, and play() starts the level and wakes a manager that owns the list. The tests then
 * move the handles' transforms directly and step the world so that the manager reacts. The manager
 * takes its starting state when it is switched on, so whatever it should find has to be in place
 * before that, or it must be switched off and on again.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/Selectable.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteMarker.h"
#include "engine/scene/SceneDescription.h"
#include "engine/ui/Image.h"
#include "game/level/TargetsManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// A level of pose handles built in code: each handle starts on its bone.
class PoseTargets : public ::testing::Test {
protected:
    SceneObject* at(const std::string& name, glm::vec3 p, SceneObject* parent = nullptr) {
        SceneObject* o = world->createObject(name, parent);
        o->transform().setPosition(p);
        return o;
    }
    // The number is what OnSelect() takes and is separate from the index in the manager's list:
    // handle 1 is usually targets[0]. Bone and handle both start at `where`, so the distance to
    // each destination is first measured from there.
    TargetHandler handle(int number, glm::vec3 where, std::vector<glm::vec3> destinations) {
        TargetHandler h;
        std::string n = std::to_string(number);
        h.mybone = at("Bone" + n, where);
        h.targetTransform = at("Handle" + n, where, handles);
        h.SelectNmb = number;
        for (size_t j = 0; j < destinations.size(); ++j)
            h.Destinations.push_back(at("Destination" + n + "_" + std::to_string(j), destinations[j]));
        return h;
    }
    // Starts the level with these handles; points default to one per destination.
    TargetsManager& play(std::vector<TargetHandler> targets, int points = -1,
                         const std::function<void(TargetsManager&)>& configure = {}) {
        // Counted before the list is moved into the manager. Empty destinations count too, so a
        // test that has them passes its own number of points.
        int total = 0;
        for (auto& t : targets) total += static_cast<int>(t.Destinations.size());
        // Only a negative value asks for the default, which leaves 0 free to mean a level with
        // nothing to reach.
        level = &world.startLevel([&](LevelManager& l) { l.TotalMoveablePoints = points < 0 ? total : points; });
        SceneObject* o = world->createObject("Targets");
        // The object is off while the component is added and filled in, so that the manager wakes
        // at setActive(true) with its targets, level and options already set.
        o->setActive(false);
        manager = o->addComponent<TargetsManager>();
        // currentTarget points into this vector, so the tests compare it with the address of an
        // element. Growing the list later could leave that pointer dangling.
        manager->targets = std::move(targets);
        manager->levelManager = level;
        if (configure) configure(*manager);
        o->setActive(true);
        return *manager;
    }
    SceneObject* handleObject(size_t i) { return manager->targets[i].targetTransform.get(); }
    float handleScale(size_t i) { return handleObject(i)->transform().localScale().x; }
    // The finger goes down and up at one fixed spot. Tests make a drag by moving the handle's
    // transform in between, since the distance the handle has gone decides the release.
    void fingerDown() { InputSystem::of(world.runtime()).pointerDown(0, {5, 5}); world->step(); }
    void fingerUp() { InputSystem::of(world.runtime()).pointerUp(0, {5, 5}); world->step(); }
    float fill() { return world.ui().levelProgressBar->fillAmount; }

    test::LevelWorld world;
    // Created by a member initializer, so it must stay declared after `world`: members are
    // initialised in the order of their declaration.
    SceneObject* handles = world->createObject("Handles");
    LevelManager* level = nullptr;
    TargetsManager* manager = nullptr;
};

TEST_F(PoseTargets, OneSelectionPerFrame) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}}), handle(2, {1, 0, 0}, {{3, 1, 0}})});
    // There is no step between these two calls, so both fall in the same frame.
    m.OnSelect(1);
    m.OnSelect(2);
    EXPECT_EQ(m.currentTarget, &m.targets[0]) << "the second call in the frame is ignored";
    EXPECT_FALSE(m.targets[1].isSelected);
    world->step();
    m.OnSelect(2);
    EXPECT_EQ(m.currentTarget, &m.targets[1]);
    EXPECT_FALSE(m.targets[0].isSelected);
    EXPECT_TRUE(m.targets[1].isSelected);
}

TEST_F(PoseTargets, SwitchingOffInTheLockedFrameDoesNotLeaveSelectionLocked) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}})});
    // No handle has the number 9, but the call still locks selection for this frame. Switching the
    // manager off and on has to clear the lock, because no step follows that could do it before
    // OnSelect(1).
    m.OnSelect(9);
    m.sceneObject().setActive(false);
    m.sceneObject().setActive(true);
    m.OnSelect(1);
    EXPECT_EQ(m.currentTarget, &m.targets[0]);
}

TEST_F(PoseTargets, AnUnknownNumberStillTakesTheLock) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}})});
    // The unmatched call uses up the frame's one selection. The valid call after it is ignored,
    // and the same call works once a step has passed.
    m.OnSelect(9);
    m.OnSelect(1);
    EXPECT_EQ(m.currentTarget, nullptr);
    world->step();
    m.OnSelect(1);
    EXPECT_EQ(m.currentTarget, &m.targets[0]);
}

TEST_F(PoseTargets, TheLastHandleWithTheNumberWins) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}}), handle(1, {1, 0, 0}, {{3, 1, 0}})});
    // Both handles match, so the search has to go on past the first one to end at index 1.
    m.OnSelect(1);
    EXPECT_EQ(m.currentTarget, &m.targets[1]);
}

TEST_F(PoseTargets, SelectingGrowsTheHandleAndAnotherSelectionLeavesItEnlarged) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}}), handle(2, {1, 0, 0}, {{3, 1, 0}})});
    // Half a second without a selection shows that the manager leaves the scale alone at first. It
    // sets 0.15 on selection and 0.12 on release, so a touched handle doesn't return to 1.
    world.runGameTime(0.5);
    EXPECT_FLOAT_EQ(handleScale(0), 1) << "the scene's own scale until touched";
    m.OnSelect(1);
    world.runGameTime(0.4);
    EXPECT_FLOAT_EQ(handleScale(0), 0.15f);
    // Selecting another handle clears the first one's flag but doesn't release it. Shrinking
    // belongs to the release after a drag, as TapOrDrag shows.
    m.OnSelect(2);
    world.runGameTime(0.4);
    EXPECT_FLOAT_EQ(handleScale(0), 0.15f) << "only marked not selected";
    EXPECT_FALSE(m.targets[0].isSelected);
    EXPECT_FLOAT_EQ(handleScale(1), 0.15f);
}

// The limit itself still counts as a tap: 0.05 keeps the selection and 0.0501 releases it.
struct DragCase {
    float moved;
    bool released;
};

// PoseTargets already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TapOrDrag : public PoseTargets, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TapOrDrag, MovingMoreThanFiveHundredthsReleasesTheHandleToItsBone) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}})});
    m.OnSelect(1);
    world->step();
    fingerDown();
    handleObject(0)->transform().setPosition({GetParam().moved, 0, 0});
    // With the bone away from its starting point, a return to the bone can be told from a return
    // to where the handle began.
    m.targets[0].mybone->transform().setPosition({0, 0.5f, 0}); // the limb moved meanwhile
    fingerUp();
    // Long enough for the move back to the bone and the change of scale to finish before they are
    // compared with their end values.
    world.runGameTime(0.6);
    EXPECT_EQ(m.targets[0].isSelected, !GetParam().released);
    EXPECT_EQ(m.currentTarget != nullptr, !GetParam().released);
    if (GetParam().released) {
        EXPECT_NEAR(glm::distance(handleObject(0)->transform().position(), glm::vec3(0, 0.5f, 0)), 0, 1e-5)
            << "back on its bone";
        EXPECT_FLOAT_EQ(handleScale(0), 0.12f);
    } else {
        EXPECT_EQ(handleObject(0)->transform().position(), glm::vec3(GetParam().moved, 0, 0));
        EXPECT_FLOAT_EQ(handleScale(0), 0.15f) << "a tap leaves it selected and enlarged";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, TapOrDrag,
                         ::testing::Values(DragCase{0.f, false}, DragCase{0.05f, false}, DragCase{0.0501f, true},
                                           DragCase{1.f, true}));

TEST_F(PoseTargets, EveryFingerDownRecordsTheSpotAgain) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}})});
    m.OnSelect(1);
    world->step();
    fingerDown();
    // One unit is far beyond the 0.05 limit. If only the first finger-down recorded the spot,
    // lifting finger 1 below would release the handle.
    handleObject(0)->transform().setPosition({1, 0, 0});
    // Set by hand, so that the check below can only pass if the second finger-down clears it.
    m.wasDragged = true;
    auto& input = InputSystem::of(world.runtime());
    input.pointerDown(1, {9, 9}); // another finger records the new spot and clears the flag
    world->step();
    EXPECT_FALSE(m.wasDragged);
    input.pointerUp(1, {9, 9});
    world->step();
    EXPECT_TRUE(m.targets[0].isSelected) << "no movement since the last finger-down";
}

TEST_F(PoseTargets, WithoutABoneTheHandleStaysWhereItWasLeft) {
    TargetHandler h = handle(1, {0, 0, 0}, {{3, 0, 0}});
    h.mybone = nullptr;
    TargetsManager& m = play({h});
    m.OnSelect(1);
    world.runGameTime(0.4);
    fingerDown();
    handleObject(0)->transform().setPosition({1, 0, 0});
    fingerUp();
    // The release still clears the selection, but without a bone there is nowhere to go back to,
    // and the shrink to 0.12 is left out along with the move.
    world.runGameTime(0.6);
    EXPECT_FALSE(m.targets[0].isSelected);
    EXPECT_EQ(handleObject(0)->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(handleScale(0), 0.15f);
}

// The limit is inclusive: a handle exactly 0.2 away is snapped, one at 0.2001 is not.
struct SnapCase {
    float distance;
    bool reached;
};

class Snapping : public PoseTargets, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snapping, ReachesAtMostCompleteDistanceAway) {
    // The second destination, five units off, stays open so that reaching the first doesn't finish
    // the level. Nothing is selected here: snapping works on unselected handles as well.
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{GetParam().distance, 0, 0}, {0, 5, 0}})});
    world->step();
    EXPECT_EQ(m.targets[0].visited[0], GetParam().reached);
    EXPECT_EQ(level->CurrentPoints, GetParam().reached ? 1 : 0);
    EXPECT_EQ(m.targets[0].Destinations[0]->activeSelf(), !GetParam().reached);
    if (GetParam().reached) {
        EXPECT_EQ(handleObject(0)->transform().position(), glm::vec3(GetParam().distance, 0, 0)) << "snapped on";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, Snapping,
                         ::testing::Values(SnapCase{0.1f, true}, SnapCase{0.2f, true}, SnapCase{0.2001f, false}));

TEST_F(PoseTargets, ProgressCountsPointsAndTheWayToTheNextDestination) {
    // Both handles start 4 units from their only destination, and each destination is worth half
    // of the bar.
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{4, 0, 0}}), handle(2, {0, 1, 0}, {{0, 1, 4}})});
    world.runGameTime(0.3);
    EXPECT_NEAR(fill(), 0, 1e-4);
    handleObject(0)->transform().setPosition({2, 0, 0});
    // The bar eases towards its value, so it is given some time before each reading. Here that
    // value is (0 points + 0.5 + 0) / 2 = 0.25.
    world.runGameTime(0.3);
    EXPECT_NEAR(fill(), 0.25, 1e-3) << "half way there is half a point of two";
    handleObject(1)->transform().setPosition({0, 1, 4});
    world.runGameTime(0.3);
    EXPECT_EQ(level->CurrentPoints, 1);
    // One point from handle 2 and half the way of handle 1 give (1 + 0.5) / 2. A handle that has
    // arrived counts through its point alone, not through its proximity as well.
    EXPECT_NEAR(fill(), 0.75, 1e-3);
    EXPECT_FALSE(m.isLevelCompleted);
}

TEST_F(PoseTargets, CompletesOnTheFrameAfterTheLastPointAndHidesTheHandleThen) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{1, 0, 0}})});
    world.runGameTime(0.2);
    // 0.1 short of the destination is within the snap distance, so the next step scores the point.
    handleObject(0)->transform().setPosition({0.9f, 0, 0});
    world->step();
    EXPECT_EQ(level->CurrentPoints, 1);
    EXPECT_FALSE(m.isLevelCompleted);
    EXPECT_TRUE(level->isTimerRunning);
    EXPECT_TRUE(handleObject(0)->activeSelf()) << "the handle goes on the frame after";
    world->step();
    EXPECT_TRUE(m.isLevelCompleted);
    EXPECT_FALSE(level->isTimerRunning);
    EXPECT_TRUE(level->isLevelEnded) << "the completion sequence started";
    EXPECT_FALSE(handleObject(0)->activeSelf());
    world.runGameTime(0.5);
    EXPECT_NEAR(fill(), 1, 1e-3) << "each frame's tween closes most of the gap";
    world.runGameTime(1);
    EXPECT_TRUE(world.active(world.ui().LevelComplete));
}

TEST_F(PoseTargets, DestinationsAreReachedInAnyOrderAndEmptyOnesCountAsDone) {
    TargetHandler h = handle(1, {0, 0, 0}, {{5, 0, 0}, {0, 5, 0}});
    // The empty reference goes between the two real ones, so the second real destination moves to
    // index 2. play() gets 2 points because its default would count three.
    h.Destinations.insert(h.Destinations.begin() + 1, Ref<SceneObject>());
    TargetsManager& m = play({h}, 2);
    handleObject(0)->transform().setPosition({0, 5, 0});
    world->step();
    // The entry of the empty destination stays false. The handle is finished all the same once
    // both real ones are reached.
    EXPECT_EQ(m.targets[0].visited, (std::vector<bool>{false, false, true}));
    handleObject(0)->transform().setPosition({5, 0, 0});
    world->step();
    EXPECT_EQ(level->CurrentPoints, 2);
    world->step();
    EXPECT_FALSE(handleObject(0)->activeSelf());
    EXPECT_TRUE(m.isLevelCompleted);
}

TEST_F(PoseTargets, NothingToReachCompletesOnTheFirstFrameWithAFullBar) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {})}, 0);
    // Zero points out of zero is already complete, so one step is enough, without the extra frame
    // that follows a scored point.
    world->step();
    EXPECT_TRUE(m.isLevelCompleted);
    EXPECT_FALSE(handleObject(0)->activeSelf()) << "a handle without destinations is done";
    world.runGameTime(0.5);
    EXPECT_NEAR(fill(), 1, 1e-3);
}

TEST_F(PoseTargets, SwitchingOnShowsTheFirstPointsAndSwitchingAgainStartsOver) {
    SceneObject* a = at("PointA", {});
    SceneObject* b = at("PointB", {});
    SceneObject* c = at("PointC", {});
    // All three start switched off, so the ones found on below were switched on by the manager.
    // They are checked before any step, which places this in its waking.
    for (SceneObject* p : {a, b, c}) p->setActive(false);
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{1, 0, 0}}), handle(2, {0, 1, 0}, {{1, 1, 0}})}, -1,
                             [&](TargetsManager& t) { t.moveablePoints = {a, b, c}; });
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf()) << "two points to reach, two shown";
    handleObject(0)->transform().setPosition({1, 0, 0});
    world->step();
    EXPECT_EQ(level->CurrentPoints, 1);
    m.sceneObject().setActive(false);
    // Moved back while the manager is off, because the starting distances are measured again when
    // it is switched on. Left at (1, 0, 0), the handle would start at distance 0 and not 1.
    handleObject(0)->transform().setPosition({0, 0, 0});
    m.sceneObject().setActive(true);
    EXPECT_EQ(level->CurrentPoints, 0);
    EXPECT_EQ(m.targets[0].visited, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(m.targets[0].initialDistances[0], 1);
}

TEST_F(PoseTargets, SquatLevelNeitherScoresNorFillsNorReleases) {
    // The destination is 0.1 away, which an ordinary level would score on the first step. No step
    // runs before the flag is set, so nothing can be scored by accident.
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{0.1f, 0, 0}})}, 1);
    // a squat level's manager flags it before the targets wake
    m.sceneObject().setActive(false);
    level->isSquatLevel = true;
    m.sceneObject().setActive(true);
    world.runGameTime(0.5);
    EXPECT_EQ(level->CurrentPoints, 0);
    EXPECT_FALSE(m.isLevelCompleted);
    EXPECT_FLOAT_EQ(fill(), 0);
    m.OnSelect(1);
    world->step();
    fingerDown();
    // A full unit would release the handle in any other level.
    handleObject(0)->transform().setPosition({1, 0, 0});
    fingerUp();
    EXPECT_TRUE(m.targets[0].isSelected) << "handles are not returned in a squat level";
}

TEST_F(PoseTargets, ReachingShowsTheHitBurstWithItsSoundForTwoSeconds) {
    // A bare template with only a root is enough: the test looks at the copy's name, place and
    // lifetime, not at its particles.
    auto burst = std::make_shared<Template>();
    burst->name = "HitBurst";
    burst->root.name = "HitBurst";
    burst->valid = true;
    // The second destination keeps the level going after the first is reached and serves for the
    // second burst later.
    play({handle(1, {0, 0, 0}, {{0, 3, 0}, {0, 6, 0}})}, -1, [&](TargetsManager& t) { t.hitParticlePrefab = burst; });
    handleObject(0)->transform().setPosition({0, 3, 0});
    world->step();
    SceneObject* copy = world->find("HitBurst(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(world.game.audio().playCount("Baloon"), 1);
    // Held by a handle because the copy may be switched off or destroyed when its time is up. The
    // checks below accept both and don't touch a dead object.
    Ref<SceneObject> shown(copy);
    world.runGameTime(1.9);
    EXPECT_TRUE(shown && shown->activeInHierarchy());
    // 2.1 s after the burst, just past its two seconds; the check before it was at 1.9 s.
    world.runGameTime(0.2);
    EXPECT_FALSE(shown && shown->activeInHierarchy()) << "off after two seconds";
    // The next destination shows a burst again, there.
    handleObject(0)->transform().setPosition({0, 6, 0});
    world->step();
    SceneObject* again = world->find("HitBurst(Clone)");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->transform().position(), glm::vec3(0, 6, 0));
    EXPECT_EQ(world.game.audio().playCount("Baloon"), 2);
}

TEST_F(PoseTargets, WithoutABurstTemplateNoSoundPlays) {
    // The first destination is within the snap distance, so the point is scored on the first step.
    // The sound goes with the burst and not with the point.
    play({handle(1, {0, 0, 0}, {{0, 0.1f, 0}, {0, 6, 0}})});
    world->step();
    EXPECT_EQ(level->CurrentPoints, 1);
    EXPECT_EQ(world.game.audio().playCount("Baloon"), 0);
}

TEST_F(PoseTargets, SpineHandleLosesItsSelfSelectionAfterADrag) {
    std::vector<TargetHandler> list;
    // Numbers run from 0 here and so equal the indices. The spine handle is the one at index 4,
    // which is why the list needs five entries.
    for (int i = 0; i < 5; ++i) list.push_back(handle(i, {float(i), 0, 0}, {{float(i), 4, 0}}));
    TargetsManager& m = play(list, -1, [](TargetsManager& t) { t.IsSpineMove = true; });
    auto* spine = handleObject(4)->addComponent<Selectable>();
    m.sceneObject().setActive(false); // pick up the new selectable
    m.sceneObject().setActive(true);
    spine->setSelfSelected(true);
    m.OnSelect(1);
    world->step();
    fingerDown();
    // Handle 1 is dragged by one unit and released, yet it is the spine handle that must lose its
    // self-selection.
    handleObject(1)->transform().setPosition({1, 1, 0});
    fingerUp();
    EXPECT_FALSE(spine->isSelfSelected());
}

TEST_F(PoseTargets, ReleasingDeselectsTheHandlesSelectable) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{3, 0, 0}})});
    auto* selectable = handleObject(0)->addComponent<Selectable>();
    m.sceneObject().setActive(false);
    m.sceneObject().setActive(true);
    selectable->select();
    m.OnSelect(1);
    world->step();
    fingerDown();
    // Selected again after the finger-down, so that its state just before the release is known and
    // the release has to be what clears it.
    selectable->select();
    handleObject(0)->transform().setPosition({1, 0, 0});
    fingerUp();
    EXPECT_FALSE(selectable->isSelected());
}

TEST_F(PoseTargets, HandlesFaceTheCameraAfterEachFrame) {
    SceneObject* cameraObject = at("Main Camera", {0, 0, -5});
    // play() is given no mainCamera in this test, so the manager has to pick up the tagged one by
    // itself.
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<Camera>();
    // Turned away from the handle on purpose: the handle must take over the camera's direction,
    // not point at its position.
    cameraObject->transform().setEulerAngles({10, 20, 0});
    play({handle(1, {0, 0, 0}, {{3, 0, 0}})});
    world->step();
    EXPECT_NEAR(glm::distance(handleObject(0)->transform().forward(), cameraObject->transform().forward()), 0, 1e-5);
}

TEST_F(PoseTargets, ChairRidesWithTheCharacterAndTheCameraBacksAwayAtTheEnd) {
    SceneObject* seat = at("Hips", {0, 1, 0});
    SceneObject* chair = at("Chair", {0, 0.5f, 0});
    SceneObject* cameraObject = at("Main Camera", {0, 1, -5});
    auto* camera = cameraObject->addComponent<Camera>();
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{1, 0, 0}})}, -1, [&](TargetsManager& t) {
        t.IsChairLevel = true;
        t.chair = chair;
        t.objecttoParent = seat;
        t.mainCamera = camera;
    });
    // True as soon as play() returns, before any step. Parenting keeps the chair's world position,
    // 0.5 below the seat, so raising the seat to 2 puts the chair at 1.5.
    EXPECT_EQ(chair->parent(), seat);
    seat->transform().setPosition({0, 2, 0});
    EXPECT_NEAR(chair->transform().position().y, 1.5f, 1e-5) << "it rides along";
    handleObject(0)->transform().setPosition({1, 0, 0});
    // The first step scores the point and the second completes the level, which is when the chair
    // is let go.
    world->step();
    world->step();
    ASSERT_TRUE(m.isLevelCompleted);
    EXPECT_EQ(chair->parent(), nullptr);
    EXPECT_NEAR(chair->transform().position().y, 1.5f, 1e-5) << "released where it is";
    world.runGameTime(0.9);
    // The camera looks along +z, so backing away by 2 units takes it from z = -5 to -7.
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), glm::vec3(0, 1, -7)), 0, 1e-4);
}

TEST_F(PoseTargets, BlurLevelSwitchesOnItsDepthCameraOnTheFirstFrame) {
    SceneObject* depth = at("DepthCamera", {});
    auto* depthCam = depth->addComponent<Camera>();
    depth->setActive(false);
    play({handle(1, {0, 0, 0}, {{3, 0, 0}})}, -1, [&](TargetsManager& t) {
        t.IsBlurLvl = true;
        t.depthCam = depthCam;
        t.depthLayer = 1u << 8;
    });
    // Waking the manager must leave the depth camera off; it comes on with the first step,
    // together with its culling mask.
    EXPECT_FALSE(depth->activeSelf());
    world->step();
    EXPECT_TRUE(depth->activeSelf());
    EXPECT_EQ(depthCam->cullingMask, 1u << 8);
}

struct MarkerCase {
    float distance;        // from the handle to its nearer destination
    float greenDistance;
    float blend;           // 0 white and full size .. 1 green and half size
};

class MarkerFeedback : public PoseTargets, public ::testing::WithParamInterface<MarkerCase> {};

// A blend of 0.25 gives red and blue 0.75, alpha (210 + 11.25) / 255 and scale 0.875.
TEST_P(MarkerFeedback, ColourAndSizeFollowTheLastOpenDestination) {
    const MarkerCase& c = GetParam();
    // The second destination is the last in index order, so it decides the look.
    TargetHandler h = handle(1, {0, 0, 0}, {{0, 5, 0}, {c.distance, 0, 0}});
    // The marker hangs under the handle and the ring under the destination. The ring is scaled as
    // well because affectDestinationChild is set below.
    SceneObject* marker = at("Marker", {}, h.targetTransform.get());
    auto* sprite = marker->addComponent<SpriteMarker>();
    SceneObject* ring = at("Ring", {c.distance, 0, 0}, h.Destinations[1].get());
    play({h}, -1, [&](TargetsManager& t) {
        t.greenDistance = c.greenDistance;
        t.affectDestinationChild = true;
    });
    world->step();
    const float t = c.blend;
    EXPECT_NEAR(sprite->color.r, 1 - t, 1e-5);
    EXPECT_NEAR(sprite->color.g, 1, 1e-5);
    EXPECT_NEAR(sprite->color.b, 1 - t, 1e-5);
    EXPECT_NEAR(sprite->color.a, (210 + 45 * t) / 255, 1e-5);
    EXPECT_NEAR(marker->transform().localScale().x, 1 - 0.5f * t, 1e-5);
    EXPECT_NEAR(ring->transform().localScale().x, 1 - 0.5f * t, 1e-5) << "the destination's ring follows";
}

// 0.225 lies between the snap distance of 0.2 and the green distance of 0.3, so the handle isn't
// pulled onto the destination and a partial blend can be seen. The blend is 1 - 0.225 / 0.3 =
// 0.25.
INSTANTIATE_TEST_SUITE_P(Distances, MarkerFeedback,
                         ::testing::Values(MarkerCase{1.f, 0.3f, 0.f}, MarkerCase{0.225f, 0.3f, 0.25f},
                                           MarkerCase{0.f, 0.3f, 1.f},   // reached: green and small that frame
                                           MarkerCase{0.1f, 0.f, 0.f})); // no green zone

TEST_F(PoseTargets, BlurClearsAsProgressGrows) {
    SceneObject* post = at("PostProcessing", {});
    auto* blur = post->addComponent<BlurEffect>();
    play({handle(1, {0, 0, 0}, {{4, 0, 0}})}, -1, [&](TargetsManager& t) {
        t.IsBlurLvl = true;
        t.PostProcessingEffect = blur;
    });
    world->step();
    // The blur is 0.5 * (1 - progress): 0.5 at the start, 0.25 half way and 0 at the end. It is
    // right after a single step, whereas the progress bar needs time to settle.
    EXPECT_FLOAT_EQ(blur->blurAmount, 0.5f);
    handleObject(0)->transform().setPosition({2, 0, 0});
    world->step();
    EXPECT_FLOAT_EQ(blur->blurAmount, 0.25f);
    handleObject(0)->transform().setPosition({4, 0, 0});
    world->step();
    world->step();
    EXPECT_FLOAT_EQ(blur->blurAmount, 0.f);
}

TEST_F(PoseTargets, CompletionPlaysTheLevelsParticles) {
    TargetsManager& m = play({handle(1, {0, 0, 0}, {{0.1f, 0, 0}})});
    SceneObject* confetti = at("Confetti", {});
    auto* effect = confetti->addComponent<ParticleEffect>();
    // Keeps the effect silent until completion. Stopping and clearing it also removes whatever
    // adding it to an active object may have started, so isPlaying() below tells of the completion
    // alone.
    effect->playOnEnable = false;
    effect->stop();
    effect->clear();
    level->levelCompleteParticles = effect;
    world->step();
    world->step();
    ASSERT_TRUE(m.isLevelCompleted);
    // The level was completed in the second step, and the particles start one step later.
    EXPECT_FALSE(effect->isPlaying()) << "after the particle delay";
    world->step();
    EXPECT_TRUE(effect->isPlaying());
}

} // namespace
} // namespace limber

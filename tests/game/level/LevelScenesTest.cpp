#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMarker.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/Progression.h"
#include "game/automation/Autoplayer.h"
#include "game/level/CustomEvents.h"
#include "game/level/GlasesBehviour.h"
#include "game/level/KickController.h"
#include "game/level/LimitConstraints.h"
#include "game/level/PlayerRagdoll.h"
#include "game/level/RingCue.h"
#include "game/level/SelectMoveableObject.h"
#include "game/level/SharpMarkers.h"
#include "game/level/TargetsManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace limber {
namespace {

// Every scene a player plays: the two tutorials and the numbered levels.
std::vector<std::string> levelScenes() {
    std::vector<std::string> scenes{Progression::firstTutorialScene, Progression::secondTutorialScene};
    for (int n = 1; n <= Progression::levelCount; ++n) scenes.push_back(Progression::levelName(n));
    return scenes;
}

// A circle on the screen against a rectangle, edges touching count.
bool overlaps(const glm::vec2& centre, float radius, const Rect& r) {
    const glm::vec2 nearest = glm::clamp(centre, r.min(), r.max());
    return r.width > 0 && r.height > 0 && glm::distance(nearest, centre) <= radius;
}

// Does any scene event call this operation?
bool anyCall(const EventList& events, const char* operation) {
    for (const EventCall& c : events.calls())
        if (c.operationName == operation) return true;
    return false;
}

// What a level is made of, read from the loaded scene as a designer would list it.
std::string mechanicsOf(Runtime& rt) {
    auto* level = rt.findObjectOfType<LevelManager>();
    auto* targets = rt.findObjectOfType<TargetsManager>();
    std::set<std::string> m;
    for (const TargetHandler& t : targets->targets) {
        if (t.mybone) m.insert("pose");
        else if (t.targetTransform && t.targetTransform->getComponent<LimitConstraints>() && t.Destinations.size() &&
                 t.targetTransform->name() != "Aim")
            m.insert("props");
        for (auto& d : t.Destinations)
            if (d && d->transform().parent())
                if (auto* sweep = d->transform().parent()->sceneObject().getComponent<LimitConstraints>(); sweep && sweep->AutoConstraints)
                    m.insert("sweeper");
    }
    bool squatUp = false, squatDown = false, goal = false, miss = false, fall = false;
    for (CustomEvents* e : rt.findObjectsOfType<CustomEvents>(true)) {
        squatDown |= anyCall(e->onTriggerEnterEvent, "AddSquat");
        squatUp |= anyCall(e->onTriggerEnterEvent, "CheckSquatBool");
        goal |= anyCall(e->onTriggerEnterEvent, "FootBallLevelComplete");
        miss |= anyCall(e->onTriggerEnterEvent, "FootBallLevelFail");
        fall |= anyCall(e->onTriggerEnterEvent, "ApplyRagdoll") && e->tagName != "Ball";
    }
    if (level->isSquatLevel && squatUp && squatDown && ScriptedPointer::findButton(rt, "Controls/SquatButton")) m.insert("squats");
    auto* kick = rt.findObjectOfType<KickController>();
    if (kick && kick->ballRb && goal && miss && ScriptedPointer::findButton(rt, "Controls/KickButton")) m.insert("kick");
    if (fall) m.insert("fall");
    if (level->isRoofLevel) m.insert("roof");
    if (targets->IsChairLevel && targets->chair) m.insert("chair");
    if (targets->IsBlurLvl && targets->PostProcessingEffect) m.insert("blur");
    if (level->isBasketBallLevel && level->basketBall && anyCall(level->OnLevelCompleteEvent, "CompleteBasketBallLevel")) m.insert("basketball");
    for (GlasesBehviour* g : rt.findObjectsOfType<GlasesBehviour>(true))
        if (g->sceneObject().name().find("Shades") != std::string::npos || g->sceneObject().name().find("Specs") != std::string::npos)
            m.insert("glasses");
    // The ending: the dance wins over the pose, the float is bound to the completion event. A goal has its own.
    if (m.count("kick")) {
    } else if (anyCall(level->OnLevelCompleteEvent, "ApplyForceAndFloat")) m.insert("float");
    else if (level->PlayerPosForAnimation) m.insert("dance");
    else if (!level->CompletePosAnimationName.empty() || level->isSquatLevel) m.insert("pose-end");
    std::string out;
    for (const std::string& s : m) out += (out.empty() ? "" : " ") + s;
    return out;
}

// The plan of the twenty levels: each mechanic twice at least, in a ramp.
const std::map<std::string, std::string>& plan() {
    static const std::map<std::string, std::string> p{
        {"Level1", "pose pose-end"},
        {"Level2", "pose-end squats"},
        {"Level3", "kick"},
        {"Level4", "pose-end props"},
        {"Level5", "float pose roof"},
        {"Level6", "chair pose pose-end"},
        {"Level7", "blur pose pose-end"},
        {"Level8", "dance pose sweeper"},
        {"Level9", "glasses pose pose-end"},
        {"Level10", "fall pose pose-end"},
        {"Level11", "basketball pose pose-end"},
        {"Level12", "dance squats"},
        {"Level13", "kick"},
        {"Level14", "pose-end props"},
        {"Level15", "dance fall pose roof"},
        {"Level16", "chair pose pose-end"},
        {"Level17", "dance pose sweeper"},
        {"Level18", "blur glasses pose pose-end"},
        {"Level19", "basketball dance pose"},
        {"Level20", "float pose"},
    };
    return p;
}

class LevelScene : public ::testing::TestWithParam<std::string> {
protected:
    void load() {
        world.log().clear();
        ASSERT_TRUE(world->loadSceneNow(GetParam()));
        level = world->findObjectOfType<LevelManager>();
        targets = world->findObjectOfType<TargetsManager>();
        ASSERT_TRUE(level && targets);
    }
    int destinationCount() const {
        int n = 0;
        for (const TargetHandler& t : targets->targets)
            for (auto& d : t.Destinations) n += d ? 1 : 0;
        return n;
    }
    test::LevelWorld world;
    LevelManager* level = nullptr;
    TargetsManager* targets = nullptr;
};

TEST_P(LevelScene, ItsPlaceStandsOnItsFloor) {
    // A place's dressing is laid out round a floor at its own origin: wall trims and props float
    // or sink where a set's floor lies at another height and the dressing is not moved with it.
    load();
    SceneObject* dressing = world->find("Dressing");
    ASSERT_TRUE(dressing) << "every level has a place";
    SceneObject* set = world->find("Set");
    Transform* floor = set ? set->transform().find("Floor") : nullptr;
    if (set && !floor) floor = set->transform().find("Ground");
    if (!floor) GTEST_SKIP() << "no floor of its own: a roof, or the ground at the scene's origin";
    EXPECT_NEAR(dressing->transform().position().y, floor->position().y, 0.005f);
}

TEST_P(LevelScene, LoadsCleanlyWithAPointForEveryDestinationAndALineForEveryStep) {
    load();
    world->runFrames(2);
    for (const LogLine& line : world.log().lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    const bool kick = world->findObjectOfType<KickController>() && world->findObjectOfType<KickController>()->ballRb;
    for (const TargetHandler& t : targets->targets) EXPECT_TRUE(t.targetTransform);
    EXPECT_EQ(destinationCount() + (kick ? 1 : 0), level->TotalMoveablePoints) << "a kick level's last point is the goal";
    const int steps = level->isSquatLevel ? level->totalSquats : level->TotalMoveablePoints;
    EXPECT_EQ(level->LevelObjective.size(), static_cast<size_t>(steps)) << "one objective line per point";
    EXPECT_EQ(world.ui().levelManager.get(), level);
    EXPECT_EQ(world.ui().targetsManager.get(), targets) << "found although the level's objects wake after its manager";
    EXPECT_GT(level->levelTime, 0);
    EXPECT_GE(world->assets().buildIndexOf(GetParam()), 0) << "restart reloads a level by its build index";
    EXPECT_EQ(world->findObjectsOfType<UiManager>().size(), 1u);
    ASSERT_TRUE(level->Player);
    EXPECT_TRUE(level->Player->getComponent<PlayerRagdoll>()) << "the character comes from the shared rig";
    EXPECT_TRUE(level->warningAudio) << "the ten-second warning has its sound";
}

TEST_P(LevelScene, EveryHandleIsBuiltAtTheScaleTheGrabExpects) {
    load();
    world->runFrames(2);
    // A grab pops a handle from its resting scale to the grab's: a handle built at another
    // scale would shrink to a dot or balloon on the first touch.
    for (const TargetHandler& t : targets->targets) {
        ASSERT_TRUE(t.targetTransform);
        const glm::vec3 scale = t.targetTransform->transform().localScale();
        SCOPED_TRACE(t.targetTransform->name());
        EXPECT_NEAR(scale.x, targets->objectOrignalScale, 1e-4f);
        EXPECT_NEAR(scale.y, targets->objectOrignalScale, 1e-4f);
        EXPECT_NEAR(scale.z, targets->objectOrignalScale, 1e-4f);
    }
}

TEST_P(LevelScene, TheBuiltInPlayerWinsItInTimeWithTheObjectiveFollowing) {
    load();
    const float timeGiven = level->levelTime;
    const int coins = world.gameManager().totalCoins;
    Autoplayer player(world.runtime());
    player.install();
    const double start = world->time().time;
    std::vector<std::string> shown;
    // The level's own controls (SQUAT, KICK) leave with the play overlay, in the same frame.
    std::vector<std::string> controlsLeft;
    bool overlayWasUp = false, overlayGone = false;
    auto underInterface = [&](const Button& b) {
        for (const Transform* t = &b.transform(); t; t = t->parent())
            if (&t->sceneObject() == &world.ui().sceneObject()) return true;
        return false;
    };
    ASSERT_TRUE(world->runUntil(
        [&] {
            const std::string& line = world.ui().levelObjective->text;
            if (shown.empty() || shown.back() != line) shown.push_back(line);
            overlayWasUp |= world.active(world.ui().PlayUI);
            if (overlayWasUp && !overlayGone && !world.active(world.ui().PlayUI)) {
                overlayGone = true;
                for (Button* button : world->findObjectsOfType<Button>())
                    if (!underInterface(*button)) controlsLeft.push_back(button->sceneObject().name());
            }
            return world.active(world.ui().LevelComplete);
        },
        90));
    EXPECT_TRUE(overlayGone) << "the play overlay went before the complete panel";
    EXPECT_TRUE(controlsLeft.empty()) << controlsLeft.front() << " stayed when the play overlay went";
    EXPECT_LT(world->time().time - start, timeGiven) << "finished in its own time";
    EXPECT_EQ(player.strokes(), destinationCount()) << "one stroke per destination";
    EXPECT_EQ(world.gameManager().totalCoins, coins + 200);
    EXPECT_FALSE(world.active(world.ui().FailPanel));
    // The level's own controls (SQUAT, KICK) go with the play interface: only the panel's buttons are left.
    for (Button* button : world->findObjectsOfType<Button>()) {
        bool onPanel = false;
        for (Transform* t = &button->transform(); t && !onPanel; t = t->parent()) onPanel = &t->sceneObject() == world.ui().LevelComplete.get();
        EXPECT_TRUE(onPanel) << button->sceneObject().name() << " is still pressable beside the level-complete panel";
    }
    std::vector<std::string> lines(level->LevelObjective.begin(), level->LevelObjective.end());
    EXPECT_EQ(shown, lines) << "each line in turn as the level advances";
}

// On a phone held upright the scene is narrower and every stroke still fits on the screen.
TEST_P(LevelScene, TheBuiltInPlayerWinsItOnAPortraitScreenToo) {
    load();
    Screen::of(world.runtime()).setSize(720, 1280);
    world->runFrames(1);
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->runUntil([&] { return world.active(world.ui().LevelComplete); }, 90));
    EXPECT_EQ(player.strokes(), destinationCount());
    EXPECT_FALSE(world.log().containsSubstring("is off the screen"));
}

TEST_P(LevelScene, LimbsFollowTheHandlesOntoTheirDestinations) {
    load();
    Autoplayer player(world.runtime());
    player.install();
    // Each limb reaches each of its places in the frame the handle snaps onto it:
    // a place out of the limb's reach scores, but the pose would not show it.
    std::vector<std::vector<bool>> seen;
    for (const TargetHandler& t : targets->targets) seen.emplace_back(t.Destinations.size(), false);
    auto checkReached = [&] {
        for (size_t i = 0; i < targets->targets.size(); ++i) {
            const TargetHandler& t = targets->targets[i];
            for (size_t j = 0; j < t.visited.size(); ++j) {
                if (!t.visited[j] || seen[i][j]) continue;
                seen[i][j] = true;
                if (!t.mybone) continue; // a prop, no limb
                const glm::vec3 place = t.Destinations[j]->transform().position();
                EXPECT_LT(glm::distance(t.mybone->transform().position(), place), 0.06f) << t.mybone->name() << " at " << t.Destinations[j]->name();
            }
        }
        return targets->isLevelCompleted || world.active(world.ui().LevelComplete);
    };
    // The solver lets go when the celebration starts; look at the whole pose just before that.
    ASSERT_TRUE(world->runUntil(checkReached, 90));
    for (const TargetHandler& t : targets->targets) {
        if (!t.mybone || t.Destinations.empty()) continue;
        if (Transform* carrier = t.Destinations.back()->transform().parent())
            if (auto* sweep = carrier->sceneObject().getComponent<LimitConstraints>(); sweep && sweep->AutoConstraints) continue; // moved on
        const glm::vec3 last = t.Destinations.back()->transform().position();
        EXPECT_LT(glm::distance(t.mybone->transform().position(), last), 0.06f) << t.mybone->name();
    }
}

// Whatever ends the level, the character behind the complete panel is driven by something:
// with the solver let go and the animator off, the body would stay frozen in the last
// frame of whatever played before (a roof level's jump lands bent over).
TEST_P(LevelScene, TheCelebratingCharacterIsDrivenByTheSolverOrTheAnimator) {
    load();
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->runUntil([&] { return world.active(world.ui().LevelComplete); }, 90));
    ASSERT_TRUE(level->Player);
    auto* solver = level->Player->getComponent<FullBodyIK>();
    auto* animator = level->Player->getComponent<Animator>();
    ASSERT_TRUE(solver && animator);
    if (solver->enabled()) return;
    EXPECT_TRUE(animator->enabled()) << "the solver is off and so is the animator";
    EXPECT_FALSE(animator->currentState().empty());
}

// A level's own controls (squat, kick) go once they have done their part: a SQUAT button
// left standing through the celebration and beside the complete panel looks like more to do.
TEST_P(LevelScene, WhenTheLevelIsWonOnlyTheInterfacesButtonsAreLeft) {
    load();
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->runUntil([&] { return world.active(world.ui().LevelComplete); }, 90));
    for (Button* b : world->findObjectsOfType<Button>()) {
        bool inInterface = false;
        for (SceneObject* o = &b->sceneObject(); o && !inInterface; o = o->parent()) inInterface = o == &world.ui().sceneObject();
        EXPECT_TRUE(inInterface) << b->sceneObject().path() << " is still there";
    }
}

// Each ring and handle (and a basketball level's basket) whole on a landscape and a portrait
// screen above the banner, and clear of everything the play overlay draws (labels, timer,
// progress bar, buttons); and every ring
// shares its handle's colour, one colour per handle.
TEST_P(LevelScene, DestinationsSitOnScreenClearOfTheInterfaceInTheirHandlesColour) {
    load();
    world->runFrames(1);
    Camera* camera = Camera::main(world.runtime());
    ASSERT_TRUE(camera);
    auto* cue = targets->sceneObject().getComponent<RingCue>();
    ASSERT_TRUE(cue);
    std::set<std::vector<float>> colours;
    for (size_t i = 0; i < targets->targets.size(); ++i) {
        const glm::vec4 c = cue->colorOf(i);
        EXPECT_TRUE(colours.insert({c.r, c.g, c.b}).second) << "handle " << i << " has a colour of its own";
        Transform* halo = targets->targets[i].targetTransform->transform().find("Halo");
        ASSERT_TRUE(halo) << targets->targets[i].targetTransform->name();
        EXPECT_EQ(glm::vec3(halo->sceneObject().getComponent<SpriteMarker>()->color), glm::vec3(c));
        for (const Ref<SceneObject>& d : targets->targets[i].Destinations)
            EXPECT_EQ(glm::vec3(d->getComponent<SpriteMarker>()->color), glm::vec3(c)) << d->name();
    }
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        Screen::of(world.runtime()).setSize(size.x, size.y);
        std::vector<Graphic*> drawn;
        UiSystem::of(world.runtime()).collectDrawOrder(drawn);
        // A disc of that world diameter facing the camera, under no widget and whole above the banner
        // (or, for a handle, which a finger can press on what shows of it, with its middle above it).
        auto clear = [&](const std::string& name, const glm::vec3& p, float diameter, bool middleOnly = false) {
            const glm::vec3 c = camera->worldToScreenPoint(p);
            const glm::vec3 edge = camera->worldToScreenPoint(p + camera->transform().right() * diameter * 0.5f);
            const glm::vec2 centre{c.x, c.y};
            const float radius = glm::distance(centre, glm::vec2(edge));
            const std::string where = name + " on " + std::to_string(size.x) + "x" + std::to_string(size.y);
            // The banner covers the bottom 15 % of the screen.
            const float banner = 0.15f * static_cast<float>(size.y);
            const float r = middleOnly ? 0.f : radius;
            EXPECT_TRUE(c.z > 0 && centre.x - r >= 0 && centre.y - r >= banner && centre.x + r <= static_cast<float>(size.x) &&
                        centre.y + r <= static_cast<float>(size.y))
                << where << (middleOnly ? " has its middle off the screen or under the banner" : " is not whole on the screen above the banner");
            for (Graphic* g : drawn)
                EXPECT_FALSE(overlaps(centre, radius, g->rectTransform()->laidOutScreenRect())) << where << " is under " << g->sceneObject().path();
        };
        for (const TargetHandler& t : targets->targets) {
            // The handle too: a finger has to find it and press it.
            if (Transform* halo = t.targetTransform->transform().find("Halo"))
                clear(t.targetTransform->name() + " handle", t.targetTransform->transform().position(),
                      halo->sceneObject().getComponent<SpriteMarker>()->worldSize(), true);
            for (const Ref<SceneObject>& d : t.Destinations) {
                auto* ring = d->getComponent<SpriteMarker>();
                ASSERT_TRUE(ring) << d->name();
                clear(d->name(), d->transform().position(), ring->worldSize());
            }
        }
        // The basket the ball flies into, its board with it, is part of the show.
        if (level->isBasketBallLevel && level->floatingPos) clear("the basket", level->floatingPos->transform().position(), 0.6f);
    }
}

// A level's own controls (squat, kick) sit on a canvas of their own: the level's panels
// must draw and take presses over them, or a press on a panel's button squats instead.
TEST_P(LevelScene, EveryButtonOfEachPanelTakesThePressWhereItIsDrawn) {
    load();
    world->runFrames(1);
    UiManager& ui = world.ui();
    UiSystem& uiSystem = UiSystem::of(world.runtime());
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        Screen::of(world.runtime()).setSize(size.x, size.y);
        for (const Ref<SceneObject>& panel : {ui.SettingScreen, ui.AvatarSelection, ui.FlagSelection, ui.LevelComplete, ui.FailPanel}) {
            ASSERT_TRUE(panel);
            const bool was = panel->activeSelf();
            panel->setActive(true);
            world->runFrames(1);
            for (Button* b : world->findObjectsOfType<Button>()) {
                bool inPanel = false;
                for (SceneObject* o = &b->sceneObject(); o && !inPanel; o = o->parent()) inPanel = o == panel.get();
                if (!inPanel) continue;
                const glm::vec2 centre = b->sceneObject().getComponent<RectTransform>()->laidOutScreenRect().center();
                Button* top = uiSystem.buttonAt(centre);
                EXPECT_EQ(top, b) << b->sceneObject().path() << " on " << size.x << "x" << size.y << " is under "
                                  << (top ? top->sceneObject().path() : std::string("nothing"));
            }
            panel->setActive(was);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelScene, ::testing::ValuesIn(levelScenes()),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

TEST(LevelPlan, EachLevelHasItsMechanicsEveryMechanicComesTwiceAndBoyAndGirlTakeTurns) {
    test::LevelWorld world;
    std::map<std::string, int> uses;
    for (int n = 1; n <= Progression::levelCount; ++n) {
        const std::string name = Progression::levelName(n);
        ASSERT_TRUE(world->loadSceneNow(name));
        const std::string found = mechanicsOf(world.runtime());
        EXPECT_EQ(found, plan().at(name)) << name;
        std::istringstream words(found);
        for (std::string w; words >> w;) ++uses[w];
        EXPECT_EQ(world->findObjectOfType<LevelManager>()->IsBoy, n % 2 == 0) << name;
    }
    for (const char* mechanic : {"pose", "squats", "kick", "props", "sweeper", "roof", "chair", "blur", "fall", "glasses", "basketball",
                                 "dance", "float", "pose-end"})
        EXPECT_GE(uses[mechanic], 2) << mechanic;
}

// A fall trigger of the scene, crossed by the part of the body it watches: the
// character goes limp, falls and the fail screen follows.
class FallLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(FallLevel, CrossingTheFallTriggerDropsTheCharacterAndFailsTheLevel) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(GetParam()));
    world.runGameTime(3); // past a roof level's opening
    auto* level = world->findObjectOfType<LevelManager>();
    CustomEvents* trigger = nullptr;
    for (CustomEvents* e : world->findObjectsOfType<CustomEvents>())
        if (anyCall(e->onTriggerEnterEvent, "ApplyRagdoll")) trigger = e;
    ASSERT_TRUE(trigger);
    SceneObject* part = nullptr;
    for (Transform* t : {level->Player->transform().find("Root/Hips/Spine/Chest"), level->Player->transform().find("Root/Hips/LeftUpperLeg/LeftLowerLeg")})
        if (t->sceneObject().tag() == trigger->tagName) part = &t->sceneObject();
    ASSERT_TRUE(part) << trigger->tagName;
    const float standing = level->Player->transform().find("Root/Hips")->position().y;
    trigger->transform().setPosition(part->transform().position()); // the player leant or stepped into it
    world->runFrames(3);
    EXPECT_TRUE(level->Player->getComponent<PlayerRagdoll>()->isRagdoll());
    world.runGameTime(2.5);
    EXPECT_TRUE(world.active(world.ui().FailPanel));
    EXPECT_LT(level->Player->transform().find("Root/Hips")->position().y, standing - 0.3f) << "it fell";
}

INSTANTIATE_TEST_SUITE_P(Scenes, FallLevel, ::testing::Values("Level10", "Level15"));

// The fall is the player's to cause: a finger that swings a leg's handle out past where its ring
// asks (here around the ring, so that it does not snap onto it) topples the character.
struct FallStroke {
    std::string scene;
    std::string handle;               // the handle's path suffix
    std::vector<glm::vec2> waypoints; // world x, y at the handle's depth, after its start
};

void PrintTo(const FallStroke& s, std::ostream* os) { *os << s.scene << " " << s.handle; }

class FallByHand : public ::testing::TestWithParam<FallStroke> {};

TEST_P(FallByHand, SwingingTheLegPastItsRingTopplesTheCharacter) {
    const FallStroke& stroke = GetParam();
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(stroke.scene));
    world.runGameTime(3); // past a roof level's opening
    auto* level = world->findObjectOfType<LevelManager>();
    auto* targets = world->findObjectOfType<TargetsManager>();
    Camera* camera = Camera::main(world.runtime());
    ASSERT_TRUE(level && targets && camera);
    SceneObject* handle = nullptr;
    for (const TargetHandler& t : targets->targets)
        if (t.targetTransform && ScriptedPointer::pathEndsWith(*t.targetTransform, stroke.handle)) handle = t.targetTransform.get();
    ASSERT_TRUE(handle && handle->activeInHierarchy()) << stroke.handle;
    const glm::vec3 start = handle->transform().position();
    auto screen = [&](const glm::vec3& p) { return glm::vec2(camera->worldToScreenPoint(p)); };
    ScriptedPointer& finger = ScriptedPointer::of(world.runtime());
    double t = world->time().unscaledTime + 0.05;
    finger.downAt(t, 0, screen(start));
    glm::vec3 from = start;
    for (const glm::vec2& w : stroke.waypoints) {
        const glm::vec3 to{w.x, w.y, start.z};
        for (int i = 1; i <= 20; ++i) finger.moveAt(t += 1.0 / 30, 0, screen(glm::mix(from, to, i / 20.f)));
        from = to;
    }
    finger.upAt(t += 0.5, 0, screen(from));
    auto* ragdoll = level->Player->getComponent<PlayerRagdoll>();
    ASSERT_TRUE(world->runUntil([&] { return ragdoll->isRagdoll() || finger.idle(); }, 10));
    world->runFrames(3);
    EXPECT_TRUE(ragdoll->isRagdoll()) << "the leg never crossed the fall trigger";
    EXPECT_EQ(level->CurrentPoints, 0) << "the stroke went round the rings";
    world.runGameTime(2.5);
    EXPECT_TRUE(world.active(world.ui().FailPanel));
    EXPECT_EQ(level->CurrentPoints, 0) << "a hidden handle gliding back to the falling limb scored";
    EXPECT_FALSE(world.active(world.ui().LevelComplete));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FallByHand,
                         ::testing::Values(FallStroke{"Level10", "Handles/LeftFoot", {{-0.8f, 0.1f}, {-0.8f, 0.55f}}},
                                           FallStroke{"Level15", "RoofHandles/RightFoot", {{0.f, 0.6f}, {0.95f, 0.6f}}}),
                         [](const ::testing::TestParamInfo<FallStroke>& s) { return s.param.scene; });

// A shot wide of the goal: the miss trigger stops the countdown, the kicker slumps and the level fails.
class KickLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(KickLevel, AShotWideOfTheGoalEndsInTheFailScreen) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(GetParam()));
    world->runFrames(2);
    auto* kick = world->findObjectOfType<KickController>();
    ASSERT_TRUE(kick && kick->target);
    kick->target->transform().setPosition({1.6f, 0.6f, -2.2f}); // wide of the left post
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("Controls/KickButton"));
    world.runGameTime(6);
    EXPECT_TRUE(kick->isKicked);
    EXPECT_FALSE(ScriptedPointer::findButton(world.runtime(), "Controls/KickButton")) << "one kick, then the button goes";
    EXPECT_TRUE(world.active(world.ui().FailPanel));
    EXPECT_FALSE(world.active(world.ui().LevelComplete));
    EXPECT_EQ(world.log().count("Level Complete"), 0);
}

TEST_P(KickLevel, TheAimStaysWhereTheKickCanReach) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(GetParam()));
    world->runFrames(2);
    auto* kick = world->findObjectOfType<KickController>();
    ASSERT_TRUE(kick && kick->target && kick->ballRb);
    auto* limits = kick->target->getComponent<LimitConstraints>();
    ASSERT_TRUE(limits && limits->useY);
    const float reach = kick->ballRb->position().y + kick->height;
    EXPECT_LE(limits->maxY, reach) << "an aim dragged to the top still gets a ball";
    EXPECT_GT(limits->maxY, 1.24f) << "and can go over the bar";
}

TEST_P(KickLevel, AShotOverTheBarIsAMiss) {
    // Just over the bar (its top at 1.24) the ball would drop in behind it; higher it sails over.
    for (float y : {1.27f, 1.3f, -1.f}) {
        test::LevelWorld world;
        ASSERT_TRUE(world->loadSceneNow(GetParam()));
        world->runFrames(2);
        auto* kick = world->findObjectOfType<KickController>();
        ASSERT_TRUE(kick && kick->target);
        auto* limits = kick->target->getComponent<LimitConstraints>();
        ASSERT_TRUE(limits);
        const float aim = y < 0 ? limits->maxY : y; // -1: as high as the aim goes
        SCOPED_TRACE("aim at height " + std::to_string(aim));
        kick->target->transform().setPosition({0.3f, aim, -2.2f});
        ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("Controls/KickButton"));
        world.runGameTime(6);
        EXPECT_TRUE(kick->isKicked);
        EXPECT_EQ(world.log().count("Level Complete"), 0) << "no goal over the bar";
        EXPECT_FALSE(world.active(world.ui().LevelComplete));
    }
}

TEST_P(KickLevel, ARefusedLaunchBringsTheKickBackWithAHint) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(GetParam()));
    world->runFrames(2);
    auto* kick = world->findObjectOfType<KickController>();
    ASSERT_TRUE(kick && kick->target);
    const float height = kick->height;
    kick->height = 0.1f; // no arc that low reaches the goal
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("Controls/KickButton"));
    world.runGameTime(3);
    EXPECT_FALSE(kick->isKicked);
    EXPECT_TRUE(ScriptedPointer::findButton(world.runtime(), "Controls/KickButton")) << "the player can kick again";
    SceneObject* hint = world->find("Controls/Hint");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_FALSE(world.active(world.ui().FailPanel));

    kick->height = height;
    kick->target->transform().setPosition({-0.3f, 0.6f, -2.2f});
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("Controls/KickButton"));
    world->step();
    EXPECT_FALSE(hint->activeSelf()) << "the hint goes with the next kick";
    world.runGameTime(6);
    EXPECT_TRUE(kick->isKicked);
    EXPECT_TRUE(world.active(world.ui().LevelComplete)) << "and that kick scores";
}

// The refused kick's hint stands clear of the kicker's head and of the level's buttons, in both orientations.
TEST_P(KickLevel, TheRefusedKicksHintLeavesTheHeadAndTheButtonsInView) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        test::LevelWorld world;
        Screen::of(world.runtime()).setSize(width, height);
        ASSERT_TRUE(world->loadSceneNow(GetParam()));
        world->runFrames(2);
        auto* kick = world->findObjectOfType<KickController>();
        ASSERT_TRUE(kick);
        kick->height = 0.1f; // no arc that low reaches the goal
        ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("Controls/KickButton"));
        world.runGameTime(1);
        SceneObject* hint = world->find("Controls/Hint");
        ASSERT_TRUE(hint && hint->activeInHierarchy());
        const Rect r = hint->getComponent<RectTransform>()->laidOutScreenRect();
        auto inside = [&](float x, float y) { return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height; };

        SceneObject* player = world->find("Level/Player");
        ASSERT_TRUE(player);
        Transform* head = nullptr;
        std::vector<Transform*> open{&player->transform()};
        while (!open.empty() && !head) {
            Transform* t = open.back();
            open.pop_back();
            if (t->sceneObject().name() == "Head") head = t;
            for (Transform* c : t->children()) open.push_back(c);
        }
        ASSERT_TRUE(head);
        Camera* camera = Camera::main(world.runtime());
        ASSERT_TRUE(camera);
        for (float up : {0.f, 0.1f, 0.22f}) { // the head, from the neck to above the hair
            const glm::vec3 at = camera->worldToScreenPoint(head->position() + glm::vec3(0.f, up, 0.f));
            EXPECT_FALSE(inside(at.x, at.y)) << "the hint covers the head at " << at.x << ", " << at.y;
        }
        std::vector<Graphic*> drawn;
        UiSystem::of(world.runtime()).collectDrawOrder(drawn);
        for (Graphic* g : drawn) {
            if (!g->sceneObject().getComponent<Button>() || g->sceneObject().path().find("Controls") != std::string::npos) continue;
            const Rect b = g->rectTransform()->laidOutScreenRect();
            const bool overlaps = b.x < r.x + r.width && r.x < b.x + b.width && b.y < r.y + r.height && r.y < b.y + b.height;
            EXPECT_FALSE(overlaps) << "the hint overlaps " << g->sceneObject().path();
        }
    }
}

// In the misted levels the handles and destinations are drawn by a camera of their own, after
// the blurred scene and without its blur, from where the main camera looks.
class MistedLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(MistedLevel, TheMarkersAreDrawnSharpByACameraOfTheirOwn) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(GetParam()));
    world->runFrames(2);
    auto* sharp = world->findObjectOfType<SharpMarkers>();
    ASSERT_TRUE(sharp);
    Camera* markers = sharp->sceneObject().getComponent<Camera>();
    Camera* main = Camera::main(world.runtime());
    ASSERT_TRUE(markers && main && markers != main);
    EXPECT_FALSE(markers->postProcessing);
    EXPECT_GT(markers->depth, main->depth) << "drawn after the scene";
    EXPECT_FALSE(main->drawsLayer(sharp->layer));
    EXPECT_EQ(markers->cullingMask, 1u << sharp->layer) << "the markers alone";
    EXPECT_EQ(markers->fieldOfView, main->fieldOfView);
    EXPECT_LT(glm::length(markers->transform().position() - main->transform().position()), 1e-4f);
    int count = 0;
    for (SpriteMarker* m : world->findObjectsOfType<SpriteMarker>()) {
        ++count;
        EXPECT_EQ(m->sceneObject().layer(), sharp->layer) << m->sceneObject().path();
    }
    EXPECT_GE(count, 2) << "handles and destinations";
    bool blurred = false;
    for (BlurEffect* b : world->findObjectsOfType<BlurEffect>()) blurred |= b->isActiveAndEnabled() && b->blurAmount > 0.f;
    EXPECT_TRUE(blurred) << "the level opens misted";
}

INSTANTIATE_TEST_SUITE_P(Scenes, MistedLevel, ::testing::Values("Level7", "Level18"));

INSTANTIATE_TEST_SUITE_P(Scenes, KickLevel, ::testing::Values("Level3", "Level13"));

// A handle with two rings: the next one is bright, the later one faint until the first is reached.
TEST(RingCues, TheNextRingOfAHandleStandsOutAndTheLaterOneWaits) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow("Level7"));
    world->runFrames(1);
    auto* targets = world->findObjectOfType<TargetsManager>();
    TargetHandler& hand = targets->targets[0];
    ASSERT_EQ(hand.Destinations.size(), 2u);
    auto alpha = [&](size_t j) { return hand.Destinations[j]->getComponent<SpriteMarker>()->color.a; };
    EXPECT_GT(alpha(0), 0.9f);
    EXPECT_LT(alpha(1), 0.5f);
    hand.targetTransform->transform().setPosition(hand.Destinations[0]->transform().position());
    world->runFrames(2);
    EXPECT_TRUE(hand.visited[0]);
    EXPECT_GT(alpha(1), 0.9f) << "now it is the one to reach";
}

TEST(LevelSceneRetry, TheBuiltInPlayerRetriesAFailedLevelFromAFreshCopy) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow("Tutorial1"));
    world->findObjectOfType<LevelManager>()->levelTime = 0.3f; // gone before the first stroke ends
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->runUntil([&] { return instanceOf<UiManager>() && world.active(instanceOf<UiManager>()->LevelComplete); }, 60));
    EXPECT_EQ(world.log().count("Autoplay: pressing FailPanel/RetryButton"), 1);
    EXPECT_EQ(world.log().count("Loaded scene Tutorial1"), 2) << "the restart loads the scene again";
    EXPECT_EQ(world->settings().getInt("FirstTutorial"), 1);
}

} // namespace
} // namespace limber

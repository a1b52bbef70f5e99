/*
 * Checks how the game's single instances, reached through instanceOf, come into being, outlive
 * scenes and deal with extra copies. The rules differ by class: SoundManager is created on access
 * but not again in a run once it has been destroyed, while AdsManager and FirebaseManager are
 * created anew. A second GameManager is left in place, and a second AudioClipsSource goes at the
 * end of its frame. Since instanceOf takes no world, each test makes its GameWorld before the
 * first call.
 */
#include <gtest/gtest.h>

#include "engine/settings/StoredSettings.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/SoundManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/FirebaseManager.h"
#include "tests/support/GameWorld.h"

namespace limber {
namespace {

// These three texts are looked up in the log, so a change to the wording of a message has to be
// made here as well.
const char* const createdLine =
    "[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) SoundManager' was created as an "
    "object that survives scene loads.";
const char* const quitLine =
    "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't create again - returning null.";
// The double space before the dash is part of the text that is matched.
const char* const manyLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

TEST(SingletonInstance, FirstAccessCreatesOneObjectThatSurvivesSceneLoads) {
    test::GameWorld world;
    SoundManager* sound = instanceOf<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sceneObject().name(), "(singleton) SoundManager");
    EXPECT_TRUE(sound->_FGAudioSource && sound->_BGAudioSource) << "creation ran before Instance returned";
    EXPECT_NE(sound->_FGAudioSource.get(), sound->_BGAudioSource.get());
    EXPECT_EQ(world.log().count(createdLine), 1);

    // Emptied so that the check below sees only what the second access logs.
    world.log().clear();
    EXPECT_EQ(instanceOf<SoundManager>(), sound);
    EXPECT_TRUE(world.log().lines().empty()) << "a second access logs nothing";

    ASSERT_TRUE(world->loadSceneNow("Level1"));
    ASSERT_TRUE(world->loadSceneNow("Level2"));
    EXPECT_TRUE(sound->isAlive());
    EXPECT_EQ(instanceOf<SoundManager>(), sound);
    // Searches the world itself, which would also reveal a copy that instanceOf does not return.
    EXPECT_EQ(world->findObjectsOfType<SoundManager>().size(), 1u);
}

TEST(SingletonInstance, PlacedCopyIsUsedButDiesWithItsScene) {
    test::GameWorld world;
    // Held as a Ref because a plain pointer could not tell, after the scene load, that the
    // component is gone.
    Ref<SoundManager> placed = world->createObject("Sounds")->addComponent<SoundManager>();
    EXPECT_EQ(instanceOf<SoundManager>(), placed.get());
    EXPECT_TRUE(world.log().contains("[Singleton] Using instance already created: Sounds", LogLevel::Info));

    ASSERT_TRUE(world->loadSceneNow("Level1"));
    EXPECT_FALSE(placed);
    // Losing the placed copy counts as quitting: from here an access gives null plus a warning and
    // does not create a replacement. Callers must therefore expect null even in the middle of a
    // run.
    EXPECT_EQ(instanceOf<SoundManager>(), nullptr);
    EXPECT_TRUE(world.log().contains(quitLine, LogLevel::Warning));
    EXPECT_EQ(instanceOf<SoundManager>(), nullptr) << "the quitting state lasts for the run";
    EXPECT_TRUE(world->findObjectsOfType<SoundManager>().empty());
}

TEST(SingletonInstance, TwoPlacedCopiesLogAnErrorAndTheFirstIsUsed) {
    test::GameWorld world;
    auto* first = world->createObject("SoundsA")->addComponent<SoundManager>();
    Ref<SoundManager> second = world->createObject("SoundsB")->addComponent<SoundManager>();
    EXPECT_EQ(instanceOf<SoundManager>(), first);
    EXPECT_TRUE(world.log().contains(manyLine, LogLevel::Error));
    // A removal put off to the end of the frame would have happened after this step.
    world->step();
    EXPECT_TRUE(second) << "none is destroyed";
}

TEST(SingletonInstance, EachRunStartsWithoutTheQuittingState) {
    test::GameWorld world;
    world->createObject("Sounds")->addComponent<SoundManager>();
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    // Shows that the quitting state was really reached, without which the access after the
    // relaunch would prove nothing.
    ASSERT_EQ(instanceOf<SoundManager>(), nullptr);

    world.relaunch();
    EXPECT_NE(instanceOf<SoundManager>(), nullptr);
}

TEST(SingletonInstance, CallersSkipASoundManagerThatIsGone) {
    test::GameWorld world;
    world->createObject("Sounds")->addComponent<SoundManager>();
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    // GameManager applies the stored volumes to the sound sources on its first frame.
    world->createObject("Game")->addComponent<GameManager>();
    // The step is the check: applying the volumes through a null SoundManager would crash here.
    world->step();
    EXPECT_EQ(instanceOf<SoundManager>(), nullptr);
    EXPECT_TRUE(world.log().contains(quitLine, LogLevel::Warning));
}

// AdsManager and FirebaseManager share one pattern: created on access when there
// is none, kept across scene loads, and a second copy removes itself at once.
template <class M>
struct Manager;
// The general template is declared but has no body, so a type added to Managers without its own
// specialisation does not compile.
template <>
struct Manager<AdsManager> {
    static constexpr const char* objectName = "AdsManager";
};
template <>
struct Manager<FirebaseManager> {
    static constexpr const char* objectName = "FirebaseManager";
};

// Empty, because each test builds its own world. The type list runs every test below once per
// manager.
template <class M>
class CreatedOnAccess : public ::testing::Test {};
using Managers = ::testing::Types<AdsManager, FirebaseManager>;
TYPED_TEST_SUITE(CreatedOnAccess, Managers);

TYPED_TEST(CreatedOnAccess, AccessCreatesANamedObjectThatSurvivesSceneLoads) {
    test::GameWorld world;
    TypeParam* manager = instanceOf<TypeParam>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sceneObject().name(), Manager<TypeParam>::objectName);
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    EXPECT_EQ(instanceOf<TypeParam>(), manager);
    EXPECT_EQ(world->template findObjectsOfType<TypeParam>().size(), 1u);
}

TYPED_TEST(CreatedOnAccess, SecondCopyDestroysItsObjectAtCreation) {
    test::GameWorld world;
    TypeParam* first = instanceOf<TypeParam>();
    // Refers to the object and not the component, to show that the whole object goes. The result
    // of addComponent is left unused, as the new component is already destroyed when the call
    // returns.
    Ref<SceneObject> other = world->createObject("Other");
    other->addComponent<TypeParam>();
    EXPECT_FALSE(other) << "gone within the call";
    EXPECT_EQ(instanceOf<TypeParam>(), first);
}

// The opposite of SoundManager, which stays null for the rest of the run after being destroyed.
TYPED_TEST(CreatedOnAccess, AccessAfterDestructionCreatesAFreshOne) {
    test::GameWorld world;
    world->destroyImmediate(&instanceOf<TypeParam>()->sceneObject());
    world->step();
    TypeParam* fresh = instanceOf<TypeParam>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isAlive());
    EXPECT_EQ(fresh->sceneObject().name(), Manager<TypeParam>::objectName);
}

TEST(AdsManagerInstance, EntrySceneCopyIsTheInstanceWithItsEditorSetValues) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    AdsManager* ads = instanceOf<AdsManager>();
    EXPECT_EQ(ads->PrivacyPolicyLink, "https://limber.example/privacy");
    ASSERT_TRUE(ads->NoInternetPopup);
    // Reads the popup's own switch, so an inactive parent cannot be what hides it.
    EXPECT_FALSE(ads->NoInternetPopup->activeSelf());
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    EXPECT_EQ(instanceOf<AdsManager>(), ads);
    EXPECT_TRUE(ads->NoInternetPopup) << "the popup travels with its manager";
    ads->ShowInterstitialAd(); // no ad SDK here: processed at once, so a level never waits on it
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
}

// The link and the popup are set in the scene and not in code. A manager created on access has an
// empty link and no popup, so code that uses the popup has to allow for a null one.
TEST(AdsManagerInstance, FreshCopyHasNoEditorSetValues) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->destroyImmediate(&instanceOf<AdsManager>()->sceneObject());
    AdsManager* fresh = instanceOf<AdsManager>();
    EXPECT_TRUE(fresh->PrivacyPolicyLink.empty());
    EXPECT_FALSE(fresh->NoInternetPopup);
}

TEST(FirebaseManagerInstance, IsOnlineBeforeAnyRemoteValue) {
    test::GameWorld world;
    EXPECT_TRUE(instanceOf<FirebaseManager>()->IsOnline());
}

TEST(GameManagerInstance, FirstCopyIsKeptAndLaterCopiesAreLeftAlone) {
    test::GameWorld world;
    // Stored before the component exists, because the balance is read during creation: the 340 is
    // checked without a step in between.
    world->settings().setInt("TotalCoins", 340);
    Ref<GameManager> first = world->createObject("Game")->addComponent<GameManager>();
    EXPECT_EQ(instanceOf<GameManager>(), first);
    EXPECT_EQ(first->totalCoins, 340);
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    EXPECT_TRUE(first);

    Ref<GameManager> second = world->createObject("Game")->addComponent<GameManager>();
    // Gives the second copy a full frame, enough to run its start and to carry out a delayed
    // removal if there were one.
    world->step();
    EXPECT_TRUE(second);
    EXPECT_EQ(instanceOf<GameManager>(), first);
    EXPECT_EQ(second->totalCoins, 0) << "only the instance loads the balance";
    ASSERT_TRUE(world->loadSceneNow("Level2"));
    EXPECT_FALSE(second) << "an extra copy lives with its scene";
}

TEST(AudioClipsSourceInstance, LaterCopyDestroysItselfAndTheFirstKeepsItsClips) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Ref<AudioClipsSource> first = instanceOf<AudioClipsSource>();
    ASSERT_TRUE(first);
    auto clickClip = first->BtnClick;
    ASSERT_TRUE(clickClip);
    EXPECT_EQ(clickClip->name(), "BtnClick");

    ASSERT_TRUE(world->loadSceneNow("Level1"));
    Ref<SceneObject> later = world->createObject("Clips");
    later->addComponent<AudioClipsSource>();
    // Unlike a second AdsManager, which is gone before addComponent returns, this copy lives until
    // the step below.
    EXPECT_TRUE(later) << "removed at the end of the frame";
    world->step();
    EXPECT_FALSE(later);
    EXPECT_EQ(instanceOf<AudioClipsSource>(), first.get());
    // The same clip as before the scene load, so the later copy did not replace or clear it.
    EXPECT_EQ(first->BtnClick, clickClip);
}

} // namespace
} // namespace limber

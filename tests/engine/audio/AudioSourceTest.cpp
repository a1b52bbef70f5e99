/*
 * Exercises the audio source component inside a small test world whose sound goes to a recording
 * backend with no device. Calls on the source start voices on the backend, and the audio system
 * moves the backend on as the world's frames pass, so the tests look at the backend's voices and
 * recorded calls to see what would be heard. The later tests cover reading a clip reference from
 * JSON and the registration of the synthesised clips in the asset library.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAssets.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/LoadContext.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/TestWorld.h"

namespace limber {
namespace {

using testclips::clip;
using Strings = std::vector<std::string>;

// The backend and the system are in the world before the source is made, so the source has both
// from its first call.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : system(world.runtime()) {
        backend.setRecording(true);
        world->provide<AudioBackend>(&backend);
        world->addSystem(&system);
        source = world->createObject("Speaker")->addComponent<AudioSource>();
    }
    // Member order matters: the world is given only the backend's address, so the backend is
    // declared first and destroyed last, and the system needs the world's runtime when it is
    // built.
    NullAudioBackend backend;
    test::TestWorld world;
    AudioSystem system;
    AudioSource* source = nullptr;
};

// The second play() ends the first Tune voice and starts a new one, so Tune comes last in the
// list, after both Pops, and its play count is 2 with only one voice left.
TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceAndOneShotsOverlap) {
    source->setClip(clip("Tune", 2));
    source->setLoop(true);
    source->play();
    source->playOneShot(clip("Pop", 0.2));
    source->playOneShot(clip("Pop", 0.2));
    source->play();
    EXPECT_EQ(backend.playingClips(), (Strings{"Pop", "Pop", "Tune"}));
    EXPECT_EQ(backend.playCount("Tune"), 2);
    EXPECT_TRUE(backend.plays().back().loop);
}

TEST_F(AudioSourceTest, OneShotsEndWithTheirClipAsFramesPass) {
    source->playOneShot(clip("Pop", 0.2));
    EXPECT_TRUE(source->isPlaying());
    // Nothing here updates the backend directly: 0.25 s of world frames has to reach it to outlast
    // the 0.2 s clip.
    world->runFor(0.25);
    EXPECT_FALSE(source->isPlaying());
}

// The source has a single voice, so the backend's last recorded call is the volume change that
// reached it.
TEST_F(AudioSourceTest, VolumeIsClampedAndReachesPlayingVoices) {
    source->setClip(clip("Tune", 2));
    source->play();
    source->setVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
    source->setVolume(-1.f);
    EXPECT_FLOAT_EQ(source->volume(), 0.f);
    source->setVolume(0.25f);
    EXPECT_FLOAT_EQ(backend.calls().back().volume, 0.25f);
}

// Calls made while disabled are dropped rather than kept for later: Pop is missing from the final
// list, which holds just the Tune played after enabling.
TEST_F(AudioSourceTest, DisabledSourceIsSilent) {
    source->setClip(clip("Tune", 2));
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->playOneShot(clip("Pop", 0.2));
    EXPECT_TRUE(backend.playingClips().empty());
    source->setEnabled(true);
    source->play();
    EXPECT_EQ(backend.playingClips(), Strings{"Tune"});
}

// There is no step before the check, so the voice must end within setActive itself.
TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsIt) {
    source->setClip(clip("Tune", 2));
    source->play();
    source->sceneObject().setActive(false);
    EXPECT_TRUE(backend.playingClips().empty());
}

TEST_F(AudioSourceTest, DestroyingItStopsItsVoices) {
    source->setClip(clip("Tune", 2));
    source->play();
    world->destroy(&source->sceneObject());
    // The voices are checked only after a frame has passed, so the test does not require destroy()
    // to act at once.
    world->step();
    EXPECT_TRUE(backend.playingClips().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    SceneObject* o = world->createObject("Ambience");
    // The object is switched off first so that the clip and playOnAwake are set before the
    // component is enabled; switching the object on is then what starts Wind, with no play() call.
    o->setActive(false);
    auto* ambience = o->addComponent<AudioSource>();
    ambience->setClip(clip("Wind", 2));
    ambience->playOnAwake = true;
    o->setActive(true);
    EXPECT_EQ(backend.playingClips(), Strings{"Wind"});
}

// Pausing the world has to pass the pause on to the backend at once, without a step in between.
TEST_F(AudioSourceTest, PausedAppHoldsTheBackend) {
    world->setPaused(true);
    EXPECT_TRUE(backend.paused());
    world->setPaused(false);
    EXPECT_FALSE(backend.paused());
}

// Uses its own world because the fixture's has a backend. The volume is kept by the source, so it
// reads back as 0.5 with no voice to apply it to.
TEST(AudioSourceWithoutBackend, CallsDoNothing) {
    test::TestWorld world;
    auto* source = world->createObject("Speaker")->addComponent<AudioSource>();
    source->setClip(clip("Tune", 1));
    source->play();
    source->playOneShot(clip("Pop", 0.1));
    source->setVolume(0.5f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

// One JSON text, the name of the clip it should give, and whether reading it should count an error
// in the load context.
struct ClipFieldCase {
    const char* json;
    const char* clip; // nullptr: none
    bool error;
};

class ClipField : public ::testing::TestWithParam<ClipFieldCase> {};

TEST_P(ClipField, NamesAClipOfTheLibrary) {
    test::TestWorld world;
    world->assets().add<AudioClip>("BtnClick", clip("BtnClick", 0.1));
    LoadContext ctx("scenes/Test.json", &world->assets());
    // Starts out filled, so an empty result shows that readField cleared the field and did not
    // merely leave it untouched.
    std::shared_ptr<const AudioClip> out = clip("Old", 0.1);
    readField(out, nlohmann::json::parse(GetParam().json), ctx);
    if (GetParam().clip) {
        ASSERT_TRUE(out);
        EXPECT_EQ(out->name(), GetParam().clip);
    } else {
        EXPECT_FALSE(out);
    }
    EXPECT_EQ(ctx.errorCount() > 0, GetParam().error);
}

// A plain string and an object with an asset string mean the same. A JSON null clears the field
// without an error, while an unknown name or a value of the wrong type clears it and counts one.
INSTANTIATE_TEST_SUITE_P(Values, ClipField,
                         ::testing::Values(ClipFieldCase{R"("BtnClick")", "BtnClick", false},
                                           ClipFieldCase{R"({"asset": "BtnClick"})", "BtnClick", false},
                                           ClipFieldCase{"null", nullptr, false},
                                           ClipFieldCase{R"("Missing")", nullptr, true},
                                           ClipFieldCase{"3", nullptr, true},
                                           ClipFieldCase{R"({"asset": 3})", nullptr, true}));

TEST(SynthesisedClips, EverySharedClipIsInTheLibrary) {
    test::TestWorld world;
    registerSynthesisedClips(world->assets());
    for (const char* name : {"GamePlayClip", "PlayBtn", "BtnClick", "CantPurchase", "Purchased", "LevelWin",
                             "LevelLose", "Baloon"}) {
        auto c = world->assets().get<AudioClip>(name);
        // An assert, not an expect: the next line dereferences the clip, so a missing one must end
        // the test here.
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->name(), name);
    }
}

// A window starts the clips' threads after its first frame: a clip asked for before
// that is made at once by the one asking, and the threads, once started, bring the rest.
TEST(SynthesisedClips, StartedLaterTheyAreMadeWhenFirstAskedForOrByTheirThreads) {
    test::TestWorld world;
    // Passing false puts off the threads and hands back the function that starts them.
    auto start = registerSynthesisedClips(world->assets(), false);
    auto early = world->assets().get<AudioClip>("BtnClick");
    ASSERT_TRUE(early);
    // Comparing with a freshly made clip works because the synthesiser gives identical samples for
    // the same name each time.
    EXPECT_EQ(early->samples(), ClipSynth::make("BtnClick")->samples()) << "made by the one asking, before any thread";
    start();
    start(); // a second start changes nothing
    // BtnClick comes round again here, so this also checks that starting the threads leaves a clip
    // that was already made with the right samples.
    for (std::string_view name : ClipSynth::clipNames) {
        auto c = world->assets().get<AudioClip>(std::string(name));
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->samples(), ClipSynth::make(name)->samples()) << name;
    }
}

} // namespace
} // namespace limber

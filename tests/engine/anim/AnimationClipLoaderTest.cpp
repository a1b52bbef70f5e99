/*
 * Checks how clip JSON becomes an AnimationClip and what is logged when part of it is wrong. parse
 * takes JSON that was already read, together with the clip's name and the path that opens its
 * error lines; load finds the file by name through the AssetLibrary and hands out the same clip
 * again on a second call. A faulty part costs just that part, while a clip that is no object, or a
 * file that cannot be used, gives null. The last test takes the whole way, from a template on disk
 * to an Animator that plays and fires events.
 */
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace limber {
namespace {

using nlohmann::json;

// Counts the calls that a clip's events make. The count is read from outside once the world has
// run.
struct AnimTapCounter : Component {
    int taps = 0;
    void Tap() { ++taps; }
};

// Events find an operation by this registered text, so it has to match the "call" in the clip
// file.
LIMBER_COMPONENT(AnimTapCounter) { type.operation("Tap", &AnimTapCounter::Tap); }

// One damaged clip and what should be left of it. Where several parts could fail, the error line
// names the exact place, such as bones.Arm.keys[0].time.
struct BrokenClipCase {
    const char* label;
    const char* text;
    const char* error;  // expected error line; empty for none
    // Negative when parse is to return null; the event count is then not looked at.
    int tracks;         // what survives
    int events;
};

class BrokenClip : public ::testing::TestWithParam<BrokenClipCase> {
protected:
    // Built anew for each case, so the log starts without lines from another one.
    test::TestWorld world;
};

TEST_P(BrokenClip, IsReportedWithFileAndPlaceAndTheRestIsKept) {
    const BrokenClipCase& c = GetParam();
    auto clip = AnimationClipLoader::parse(json::parse(c.text), "Clip", "assets/anim/Clip.json");
    // Tests the first character, which is the closing zero of an empty text. A case without an
    // expected error demands an empty log, so a stray warning fails it too.
    if (*c.error) EXPECT_TRUE(world.log().contains(c.error, LogLevel::Error)) << c.label;
    else EXPECT_TRUE(world.log().lines().empty()) << c.label;
    // Ends here, as there is no clip whose tracks could be counted.
    if (c.tracks < 0) {
        EXPECT_EQ(clip, nullptr) << c.label;
        return;
    }
    ASSERT_NE(clip, nullptr) << c.label;
    EXPECT_EQ(static_cast<int>(clip->tracks().size()), c.tracks) << c.label;
    EXPECT_EQ(static_cast<int>(clip->events().size()), c.events) << c.label;
}

// The counts show how far each fault reaches. In "time is text" the first key is dropped but the
// second keeps the Arm track alive, so 1 track is left; in "negative time" the only key goes and
// the track with it, so 0. An unknown interpolation is reported and its track stays. The event at
// 3 s in a clip of 1 s is an error as well, yet the event is kept, to fire at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenClip,
    ::testing::Values(
        BrokenClipCase{"not an object", R"([1, 2])",
                       "assets/anim/Clip.json: a clip is an object with \"bones\" and optional \"events\", \"loop\", \"length\", \"interpolation\"",
                       -1, 0},
        BrokenClipCase{"empty clip", R"({})", "", 0, 0},
        BrokenClipCase{"time is text", R"({"bones": {"Arm": {"keys": [{"time": "soon", "rotation": [0, 0, 0]}, {"time": 1, "rotation": [0, 9, 0]}]}}})",
                       "assets/anim/Clip.json: bones.Arm.keys[0].time: expected a number of seconds", 1, 0},
        BrokenClipCase{"negative time", R"({"bones": {"Arm": {"keys": [{"time": -1, "rotation": [0, 0, 0]}]}}})",
                       "assets/anim/Clip.json: bones.Arm.keys[0].time: a time is 0 or more", 0, 0},
        BrokenClipCase{"short rotation", R"({"bones": {"Arm": {"keys": [{"time": 0, "rotation": [0, 0]}, {"time": 1, "position": [0, 1, 0]}]}}})",
                       "assets/anim/Clip.json: bones.Arm.keys[0].rotation: expected an array of 3 numbers", 1, 0},
        BrokenClipCase{"key without values", R"({"bones": {"Arm": {"keys": [{"time": 0}]}}})",
                       "assets/anim/Clip.json: bones.Arm.keys[0]: a key needs a \"rotation\" or a \"position\"", 0, 0},
        BrokenClipCase{"keys not a list", R"({"bones": {"Arm": {"keys": 3}, "Leg": {"keys": [{"time": 0, "rotation": [1, 2, 3]}]}}})",
                       "assets/anim/Clip.json: bones.Arm.keys: expected an array of keys", 1, 0},
        BrokenClipCase{"unknown interpolation", R"({"interpolation": "bouncy", "bones": {"Arm": {"keys": [{"time": 0, "rotation": [1, 2, 3]}]}}})",
                       "assets/anim/Clip.json: interpolation: expected \"linear\" or \"smooth\"", 1, 0},
        BrokenClipCase{"unknown key", R"({"looping": true})", "assets/anim/Clip.json: looping: unknown key", 0, 0},
        BrokenClipCase{"bones not an object", R"({"bones": [1]})", "assets/anim/Clip.json: bones: expected an object of bone names", 0, 0},
        BrokenClipCase{"event without call", R"({"events": [{"time": 0.5}, {"time": 0.2, "call": "Tap"}]})",
                       "assets/anim/Clip.json: events[0]: an event is {\"time\": t, \"call\": \"Operation\"} with an optional \"arg\" and \"component\"",
                       0, 1},
        BrokenClipCase{"event argument of a list", R"({"events": [{"time": 0.5, "call": "Tap", "arg": [1]}]})",
                       "assets/anim/Clip.json: events[0].arg: an argument is an int, a float, a string or a bool", 0, 0},
        BrokenClipCase{"event after the end", R"({"length": 1, "events": [{"time": 3, "call": "Tap"}]})",
                       "assets/anim/Clip.json: events: the event \"Tap\" lies after the end of the clip; it fires at the end", 0, 1}));

TEST(AnimationClipLoader, LengthDefaultsToTheLatestKeyOrEventAndKeysAreSorted) {
    test::TestWorld world;
    // The keys are written backwards, 2 s before 0 s, and the event at 2.5 s lies after both, so
    // it sets the length.
    auto clip = AnimationClipLoader::parse(
        json::parse(R"({"bones": {"Arm": {"keys": [{"time": 2, "rotation": [0, 20, 0]}, {"time": 0, "rotation": [0, 0, 0]}]}},
                        "events": [{"time": 2.5, "call": "Tap"}]})"),
        "Clip", "assets/anim/Clip.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    EXPECT_FALSE(clip->loop());
    // At 1 s, halfway between 0 degrees at 0 s and 20 at 2 s, the result is 10. Sampling relies on
    // keys in time order, which the loader has to bring about.
    EXPECT_NEAR(clip->tracks()[0].rotation.sample(1, 2.5f, false).y, 10, 1e-4f);
}

TEST(AnimationClipLoader, FilesAreLoadedOnceAndMissingOrDamagedOnesAreErrors) {
    test::TestWorld world;
    AssetLibrary& assets = world->assets();
    auto wave = AnimationClipLoader::load(assets, "Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->loop());
    // The same pointer, not just an equal clip: objects that use the clip share one copy.
    EXPECT_EQ(AnimationClipLoader::load(assets, "Wave"), wave);
    // A missing file and a damaged one both give null, but each has a message of its own, so the
    // log tells which it was.
    EXPECT_EQ(AnimationClipLoader::load(assets, "Nope"), nullptr);
    EXPECT_TRUE(world.log().contains("assets/anim/Nope.json: no such animation clip", LogLevel::Error));
    EXPECT_EQ(AnimationClipLoader::load(assets, "Truncated"), nullptr);
    EXPECT_TRUE(world.log().containsSubstring("assets/anim/Truncated.json: not valid JSON"));
    // A name that climbs out of the clip folder gives null like an unknown one.
    EXPECT_EQ(AnimationClipLoader::load(assets, "../prefabs/Widget"), nullptr);
}

TEST(AnimationClipLoader, TemplateStatesNameClipsAndTheDefaultStatePlays) {
    test::TestWorld world;
    auto templ = world->assets().loadTemplate("AnimatedArm");
    // Stops the test before the template is dereferenced below.
    ASSERT_TRUE(templ && templ->valid);
    SceneObject* waver = world->instantiate(*templ);
    // A clip that could not be loaded must not keep the object from being made; the fault is only
    // logged.
    ASSERT_NE(waver, nullptr);
    EXPECT_TRUE(world.log().containsSubstring("assets/prefabs/AnimatedArm.json: "));
    EXPECT_TRUE(world.log().containsSubstring("the animation clip \"Nope\" could not be loaded"));
    auto* animator = waver->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The state whose clip failed still counts among the three, so asking for it by name later is
    // no error.
    EXPECT_EQ(animator->states.size(), 3u);
    // Nothing has called play yet, so this is the template's default state starting by itself.
    EXPECT_EQ(animator->currentState(), "Wave");
    // The two taps depend on the length and the event times in the Wave fixture. Whoever changes
    // that clip has to work out this count again.
    world->runFor(2.2);
    EXPECT_EQ(waver->getComponent<AnimTapCounter>()->taps, 2);
    animator->play("Gone");
    world->runFor(0.5);
    EXPECT_TRUE(animator->isPlaying("Gone")) << "a state without a clip plays nothing, and nothing breaks";
}

} // namespace
} // namespace limber

/*
 * Checks that the frame calls its systems by slot, not by the order they were added, and that the
 * list may change while a phase is running. Probes write "phase:slot" entries into one journal,
 * which the tests compare with the expected sequence. The runtime is given plain pointers, so each
 * test removes its probes before they are destroyed.
 */
#include "engine/core/Runtime.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace limber {
namespace {

using Calls = std::vector<std::string>;

// A system that writes each phase it is called for into a shared journal.
class Probe : public RuntimeSystem {
public:
    Probe(FrameSlot slot, Calls& calls) : slot_(slot), calls_(calls) {}
    FrameSlot frameSlot() const override { return slot_; }
    void beforeUpdate() override { note("before"); }
    void afterRoutines() override { note("routines"); }
    void afterLateUpdate() override { note("late"); }
    void endFrame() override { note("end"); }
    void onPause(bool) override { note("pause"); }
    std::function<void()> onBefore; // runs inside this system's beforeUpdate

private:
    void note(const char* phase) {
        calls_.push_back(std::string(phase) + ":" + frameSlotName(slot_));
        // The entry is written first, so whatever the callback changes comes after this system's
        // own call is on record.
        if (onBefore && std::string(phase) == "before") onBefore();
    }
    FrameSlot slot_;
    // Refers to the test's journal, which must outlive the probe.
    Calls& calls_;
};

// Builds the entries of one phase, in the order the slots are given.
Calls phaseInSlotOrder(const char* phase, std::initializer_list<FrameSlot> slots) {
    Calls out;
    for (FrameSlot s : slots) out.push_back(std::string(phase) + ":" + frameSlotName(s));
    return out;
}

TEST(FrameOrder, EveryPhaseRunsSystemsBySlotWhateverOrderTheyWereAdded) {
    // Listed in the order the frame is expected to call them; the numbers in additions index this
    // array. For example {2, 0, 3, 1} adds Animation, Input, Audio, then Tweens.
    const std::array<FrameSlot, 4> slots = {FrameSlot::Input, FrameSlot::Tweens, FrameSlot::Animation,
                                            FrameSlot::Audio};
    // Added in order, reversed, and interleaved: the frame must not care.
    const std::vector<std::vector<int>> additions = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
    for (const auto& order : additions) {
        test::TestWorld world;
        Calls calls;
        std::vector<std::unique_ptr<Probe>> probes;
        for (int i : order) {
            probes.push_back(std::make_unique<Probe>(slots[static_cast<size_t>(i)], calls));
            world->addSystem(probes.back().get());
        }
        world->step();
        // A step does not call onPause, so pausing is what adds the fifth phase, after the four of
        // the frame.
        world->setPaused(true);
        Calls expected;
        for (const char* phase : {"before", "routines", "late", "end", "pause"}) {
            Calls inPhase = phaseInSlotOrder(phase, {slots[0], slots[1], slots[2], slots[3]});
            expected.insert(expected.end(), inPhase.begin(), inPhase.end());
        }
        EXPECT_EQ(calls, expected) << "added in order " << order[0] << order[1] << order[2] << order[3];
        // The probes are destroyed before the world, being declared after it, so they must be
        // taken out here.
        for (auto& p : probes) world->removeSystem(p.get());
    }
}

TEST(FrameOrder, SystemsJoiningOrLeavingDuringAPhaseRunOnceAndSkipNoOne) {
    test::TestWorld world;
    Calls calls;
    Probe input(FrameSlot::Input, calls), physics(FrameSlot::Physics, calls), tweens(FrameSlot::Tweens, calls),
        animation(FrameSlot::Animation, calls), sdk(FrameSlot::SdkCallbacks, calls);
    world->addSystem(&input);
    world->addSystem(&physics);
    world->addSystem(&tweens);
    // While Physics runs: Input (already called) leaves, Animation (still to come) joins, and
    // SdkCallbacks (already past) joins too; Tweens must still be called once.
    physics.onBefore = [&] {
        world->removeSystem(&input);
        world->addSystem(&animation);
        world->addSystem(&sdk);
        physics.onBefore = {};
    };
    world->step();
    Calls before;
    // Keeps the entries that begin with "before:", since the other phases of the step are in the
    // journal too.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(before),
                 [](const std::string& c) { return c.rfind("before:", 0) == 0; });
    // Input is listed because it ran before it was removed; SdkCallbacks is not, because its slot
    // had passed when it joined.
    EXPECT_EQ(before, (Calls{"before:Input", "before:Physics", "before:Tweens", "before:Animation"}));
    calls.clear();
    world->step();
    // Its slot comes ahead of the others, so from the next full frame it is called first.
    EXPECT_EQ(calls.front(), "before:SdkCallbacks");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "before:Input"), 0);
    for (Probe* p : {&physics, &tweens, &animation, &sdk}) world->removeSystem(p);
}

} // namespace
} // namespace limber

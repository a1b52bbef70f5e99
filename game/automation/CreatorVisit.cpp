/*
 * Plays a short scripted round on the character creator screen and decides when the player goes
 * there. goHomeAfterLevel sets a flag on each fifth completed level and chooseCreator uses it up
 * at the main menu. Once the creator's scene is active, pump builds one plan per arrival and feeds
 * its gestures in order, one per reaction time, with a swipe spread over several calls.
 */
#include "game/automation/CreatorVisit.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"

namespace limber {

namespace {
constexpr int finger = 0;
constexpr double swipeSeconds = 0.3;
const char* const categories[] = {"Top", "Hat", "Bottom", "HairBack", "Feet", "Overall", "Face"};
const char* const presets[] = {"Skin", "Eyes", "Accessory"};
} // namespace

bool CreatorVisit::goHomeAfterLevel() {
    wentHome_ = ++levelsDone_ % levelsPerCreatorVisit == 0;
    return wentHome_;
}

bool CreatorVisit::chooseCreator() {
    // Reading the flag clears it, so a second arrival at the menu without another fifth level does
    // not lead to the creator again.
    bool visit = wentHome_;
    wentHome_ = false;
    return visit;
}

void CreatorVisit::plan() {
    // The lists have different lengths, so pairings vary between visits. Visit 0 gives Top, Skin,
    // point (0.2, 0.9) and a swipe from 0.3 to 0.7; visit 1 gives Hat, Eyes, (0.35, 0.8) and a
    // swipe from 0.7 to 0.3.
    const int v = visits_++;
    const std::string category = categories[v % std::size(categories)];
    const std::string preset = presets[v % std::size(presets)];
    const float s = 0.2f + 0.15f * static_cast<float>(v % 5), value = 0.9f - 0.1f * static_cast<float>(v % 4);
    const float dir = v % 2 == 0 ? 1.f : -1.f;
    plan_ = {
        {Kind::Press, "Outfits/" + category + "/Next"},
        {Kind::Press, "Looks/" + preset + "/Next"},
        {Kind::Press, "Picker/Edit" + category},
        {Kind::Tap, "Picker/SV", {s, value}, {s, value}},
        {Kind::Swipe, "CharacterCreator/SpinArea", {0.5f - 0.2f * dir, 0.55f}, {0.5f + 0.2f * dir, 0.55f}},
        {Kind::Press, "CharacterCreator/BackButton"},
    };
    next_ = 0;
    Log::info("Autoplay: looking in on the creator (" + category + ", " + preset + ")");
}

bool CreatorVisit::start(InputSystem& input, const Gesture& g) {
    std::optional<glm::vec2> at, to;
    if (g.kind == Kind::Press) {
        at = to = ScriptedPointer::buttonCentre(runtime_, g.path);
    } else {
        at = ScriptedPointer::widgetPoint(runtime_, g.path, g.from);
        to = ScriptedPointer::widgetPoint(runtime_, g.path, g.to);
    }
    if (!at || !to) {
        Log::warning("Autoplay: the creator has no " + g.path);
        return false;
    }
    if (g.kind != Kind::Swipe) {
        Log::info("Autoplay: pressing " + g.path);
        input.pointerDown(finger, *at);
        input.pointerUp(finger, *at);
        return true;
    }
    Log::info("Autoplay: spinning the character");
    // Only the finger down happens here; later pump calls move it and lift it.
    input.pointerDown(finger, *at);
    swiping_ = true;
    swipeStart_ = runtime_.time().unscaledTime;
    swipeFrom_ = *at;
    swipeTo_ = *to;
    return true;
}

bool CreatorVisit::pump(InputSystem& input, double now, double reaction) {
    const Scene* scene = runtime_.activeScene();
    if (!scene || scene->name != sceneName) {
        // Leaving the screen drops the plan, so the next arrival starts a new one.
        planned_ = false;
        return false;
    }
    if (swiping_) {
        double t = (now - swipeStart_) / swipeSeconds;
        if (t < 1.0) {
            input.pointerMove(finger, swipeFrom_ + (swipeTo_ - swipeFrom_) * static_cast<float>(t));
        } else {
            // Let go while still moving: a flick keeps the turntable spinning.
            input.pointerUp(finger, swipeTo_);
            swiping_ = false;
            // Three reactions of rest let the spin show before the back press; with a reaction of
            // 0.4 that is 1.2 seconds.
            actAt_ = now + reaction * 3;
        }
        return true;
    }
    if (!planned_) {
        plan();
        planned_ = true;
        actAt_ = now + reaction;
    }
    if (next_ >= plan_.size() || now + Time::epsilon < actAt_ || runtime_.sceneLoadPending()) return true;
    // The index advances even when start finds no widget, so a missing control is skipped, not
    // retried.
    start(input, plan_[next_++]);
    actAt_ = now + reaction;
    return true;
}

} // namespace limber

#include "game/frame/Progression.h"

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/GameManager.h"
#include "game/services/StoredKeys.h"

namespace limber {

namespace {

// A test's draw lasts for its run.
PerRun<Progression::Draw> injectedDraw;

int defaultDraw(int low, int high) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(generator);
}

// Stored numbers come from a file a player can edit; they must not overflow.
int32_t saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

void warnFlags(StoredSettings& s, const char* rule) {
    Log::warning(std::string("Progression: stored flags FirstTutorial=") + std::to_string(s.getInt(StoredKeys::firstTutorial)) +
                 " SecondTutorial=" + std::to_string(s.getInt(StoredKeys::secondTutorial)) +
                 " RandomLevelsStart=" + std::to_string(s.getInt(StoredKeys::randomLevelsStart)) + " give the " + rule +
                 " no scene");
}

} // namespace

void Progression::setDraw(Draw draw) { injectedDraw = std::move(draw); }

int Progression::draw(int low, int high) const {
    const Draw& d = injectedDraw.value();
    return std::clamp(d ? d(low, high) : defaultDraw(low, high), low, high);
}

std::string Progression::sequentialLevel(int64_t n) const {
    if (n < 1) {
        Log::warning("Progression: level number " + std::to_string(n) + " is below 1; loading Level1");
        n = 1;
    }
    return levelName(static_cast<int>(n));
}

std::string Progression::randomPick() {
    const int last = settings_.getInt(StoredKeys::lastRandomLevel, -1);
    int pick = draw(1, levelCount);
    // A fair draw differs from last within a few tries; a stuck source must not hang the game.
    for (int tries = 1; pick == last && tries < 1000; ++tries) pick = draw(1, levelCount);
    if (pick == last) pick = last % levelCount + 1;
    settings_.setInt(StoredKeys::lastRandomLevel, pick);
    return levelName(pick);
}

std::optional<std::string> Progression::entryScene() {
    const int32_t first = settings_.getInt(StoredKeys::firstTutorial);
    const int32_t second = settings_.getInt(StoredKeys::secondTutorial);
    if (first == 0) return std::string(firstTutorialScene);
    if (second == 0) return std::string(secondTutorialScene);
    if (first == 1 && second == 1) {
        const int32_t random = settings_.getInt(StoredKeys::randomLevelsStart);
        if (random == 0) {
            const int64_t n = static_cast<int64_t>(settings_.getInt(StoredKeys::levelAt)) + 1;
            if (n < entryRandomCount) return sequentialLevel(n);
            settings_.setInt(StoredKeys::randomLevelsStart, 1);
            return levelName(draw(1, entryRandomCount));
        }
        if (random == 1) return levelName(draw(1, entryRandomCount));
    }
    warnFlags(settings_, "entry");
    return std::nullopt;
}

std::string Progression::levelScene(int n) {
    if (settings_.getInt(StoredKeys::randomLevelsStart) == 1) return randomPick();
    if (n > levelCount) {
        settings_.setInt(StoredKeys::randomLevelsStart, 1);
        return randomPick();
    }
    return sequentialLevel(n);
}

std::optional<std::string> Progression::nextScene(GameManager& game, PlayedLevel played) {
    const int32_t first = settings_.getInt(StoredKeys::firstTutorial);
    const int32_t second = settings_.getInt(StoredKeys::secondTutorial);
    if (second == 0) return std::string(secondTutorialScene);
    if (first == 1 && second == 1) {
        // Level n was played with currentlevel n - 1, so Level n + 1 gets currentlevel n.
        // Leaving a tutorial, currentlevel already belongs to the next level.
        if (played == PlayedLevel::Level) game.currentlevel = saturate(int64_t{game.currentlevel} + 1);
        return levelScene(saturate(int64_t{game.currentlevel} + 1));
    }
    warnFlags(settings_, "next button");
    return std::nullopt;
}

std::string Progression::skipScene(GameManager& game, PlayedLevel played) {
    if (played == PlayedLevel::FirstTutorial) {
        settings_.setInt(StoredKeys::firstTutorial, 1);
        settings_.setInt(StoredKeys::secondTutorial, 1);
        return secondTutorialScene;
    }
    if (played == PlayedLevel::SecondTutorial) {
        // Skipping the second tutorial finishes it: counting it as a level would skip Level1
        // and leave the tutorial pending, to be served again by the next button and the entry.
        settings_.setInt(StoredKeys::firstTutorial, 1);
        settings_.setInt(StoredKeys::secondTutorial, 1);
        return levelScene(saturate(int64_t{game.currentlevel} + 1));
    }
    const int64_t levelAt = settings_.getInt(StoredKeys::levelAt, 0);
    settings_.setInt(StoredKeys::levelAt, saturate(levelAt + 1));
    settings_.flush();
    game.currentlevel = saturate(levelAt + 1);
    return levelScene(saturate(levelAt + 2));
}

void Progression::rewardLevel(GameManager& game, PlayedLevel played) {
    // The reward and the progress are one write: a kill leaves both or neither.
    StoredSettings::Group levelEnd(settings_);
    game.UpdateCoins(levelReward);
    completeLevel(game, played);
}

void Progression::completeLevel(GameManager& game, PlayedLevel played) {
    switch (played) {
    case PlayedLevel::FirstTutorial:
        game.isFirstTutorialLevel = false;
        game.isSecondTutorialLevel = true;
        settings_.setInt(StoredKeys::firstTutorial, 1);
        return;
    case PlayedLevel::SecondTutorial:
        game.isFirstTutorialLevel = false;
        game.isSecondTutorialLevel = false;
        settings_.setInt(StoredKeys::secondTutorial, 1);
        return;
    case PlayedLevel::Level:
        // Replaying an earlier level never lowers the progress.
        if (game.currentlevel >= settings_.getInt(StoredKeys::levelAt, 0)) {
            settings_.setInt(StoredKeys::levelAt, saturate(int64_t{game.currentlevel} + 1));
            settings_.flush();
        }
        return;
    }
}

} // namespace limber

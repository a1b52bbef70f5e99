#pragma once
// Which scene comes next. Every rule that turns the stored progress into a
// scene name lives here; the entry scene and the level screens load what it
// returns.
//
// Numbering: the scene "Level" n is always played with currentlevel n - 1,
// and completing it stores "levelAt" n. A relaunch in sequential play loads
// Level("levelAt" + 1) (GameManager reads currentlevel = "levelAt"), the next
// button after Level n loads Level n+1, and the one after "Tutorial2" loads
// Level1 with currentlevel 0. Sequential play turns into random levels for
// good at an entry with "levelAt" >= 9 or a load of a number above 20.
//
// Stored keys: "FirstTutorial", "SecondTutorial", "RandomLevelsStart" (0 or 1),
// "levelAt", "LastRandomLevel".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace limber {

class GameManager;
class StoredSettings;

// The kind of scene being played when a rule runs.
enum class PlayedLevel { FirstTutorial, SecondTutorial, Level };

class Progression {
public:
    static constexpr int levelCount = 20;      // Level1 .. Level20
    static constexpr int entryRandomCount = 10; // the entry's random draw covers Level1 .. Level10
    static constexpr const char* firstTutorialScene = "Tutorial1";
    static constexpr const char* secondTutorialScene = "Tutorial2";
    static constexpr const char* mainMenuScene = "MainMenu";

    // A uniformly drawn whole number in [low, high]. Each run starts with the
    // default generator; tests put in a scripted one after the run has begun.
    using Draw = std::function<int(int low, int high)>;
    static void setDraw(Draw draw);

    explicit Progression(StoredSettings& settings) : settings_(settings) {}

    // Entry, after the loading wait. None when the stored flags hold values
    // the game never writes.
    std::optional<std::string> entryScene();
    // A level loaded by number: random when random mode is on or n > 20.
    std::string levelScene(int n);
    // The next button of the level-complete screen.
    std::optional<std::string> nextScene(GameManager& game, PlayedLevel played);
    // A level skip granted by a rewarded ad. In the first tutorial both tutorials
    // count as done and "Tutorial2" follows; the second tutorial is finished and
    // Level1 follows; a level stores "levelAt" + 1 and loads the level after it.
    std::string skipScene(GameManager& game, PlayedLevel played);
    // Bookkeeping when a level is completed (after its coins were added).
    void completeLevel(GameManager& game, PlayedLevel played);
    // A completed level's end: its reward, then its bookkeeping, in one write.
    void rewardLevel(GameManager& game, PlayedLevel played);
    static constexpr int levelReward = 200;

    static std::string levelName(int n) { return "Level" + std::to_string(n); }

private:
    std::string randomPick();
    std::string sequentialLevel(int64_t n) const;
    int draw(int low, int high) const;

    StoredSettings& settings_;
};

} // namespace limber

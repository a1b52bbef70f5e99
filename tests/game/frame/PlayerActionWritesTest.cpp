// Each player action that stores something is one write of the settings file:
// after the action the file holds all of it, and a failed write or a process
// killed at any rename leaves the file from before the action or from after
// it, never a part of it.
#include "engine/settings/StoredSettings.h"
#include "game/shop/ShopBtns.h"
#include "game/shop/ShopManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, int>;

// Prepare brings the world to the point just before the player acts, and act is the part whose
// writes are counted. The checks look at the listed keys only, so whatever an action stores under
// an unlisted key goes unnoticed.
struct Action {
    const char* name;
    std::vector<std::string> keys; // what the action stores
    std::function<void(test::LevelWorld&)> prepare;
    std::function<void(test::LevelWorld&)> act;
};

// Walks back from the newest show and skips other formats, so an interstitial shown later does not
// hide the rewarded one. Null if there is none.
const AdShowRecord* lastRewardedShow(test::LevelWorld& world) {
    const auto& shows = world.ads.shows();
    for (auto it = shows.rbegin(); it != shows.rend(); ++it)
        if (it->format == AdFormat::Rewarded) return &*it;
    return nullptr;
}

void grantLastReward(test::LevelWorld& world) {
    const AdShowRecord* show = lastRewardedShow(world);
    ASSERT_TRUE(show) << "no rewarded ad was shown";
    world.ads.grantReward(show->ad);
    // Belongs to the action, so that anything the reward stores in the next frame is counted with
    // it.
    world->step();
}

void openShop(test::LevelWorld& world, bool boy, int coins) {
    // Stored before the relaunch, because GameManager takes the balance from the settings when it
    // is created.
    world->settings().setInt("TotalCoins", coins);
    world.relaunch();
    // Hands over a callback so that IsBoy is set as part of starting the level, before the shop
    // opens. It decides whether Boy_ or Girl_ keys are written.
    world.startLevel([boy](LevelManager& l) { l.IsBoy = boy; });
    world.ui().Shop = world->assets().loadTemplate("Shop");
    world.ui().OnCLickShopBtn();
    ASSERT_TRUE(instanceOf<ShopManager>() && instanceOf<ShopBtns>());
}

// Leaves the level one call short of its end. With firstTutorial the two flags stay unset, so that
// ending the level is what stores FirstTutorial; otherwise both are set to 1 beforehand and the
// end stores levelAt.
void completeLevelWith(test::LevelWorld& world, bool firstTutorial) {
    world->settings().setInt("TotalCoins", 300);
    if (!firstTutorial) {
        world->settings().setInt("FirstTutorial", 1);
        world->settings().setInt("SecondTutorial", 1);
    }
    world.relaunch();
    // Comes after the relaunch, so that it is set on the manager the level then uses.
    world.gameManager().currentlevel = 4;
    world.startLevel([firstTutorial](LevelManager& l) { l.isFirstTutorialLevel = firstTutorial; });
}

const Action actions[] = {
    {"Purchase",
     {"TotalCoins", "Boy_Glasses_Unlocked_2", "Selected_Boy_Glasses"},
     [](test::LevelWorld& w) {
         openShop(w, true, 5000);
         instanceOf<ShopBtns>()->OnGlassesTabClick();
         instanceOf<ShopBtns>()->OnGlassesClick(2);
     },
     [](test::LevelWorld&) { instanceOf<ShopBtns>()->OnBuyClick(); }},
    {"ShopRewardedUnlock",
     {"Girl_Hair_Unlocked_3", "Selected_Girl_Hair"},
     [](test::LevelWorld& w) {
         openShop(w, false, 50);
         // Ads have to be filled before the ad click, or no rewarded ad is shown and
         // grantLastReward stops with its message.
         w.fillAds();
         instanceOf<ShopBtns>()->OnHatTabClick();
         instanceOf<ShopBtns>()->OnHairClick(3);
         instanceOf<ShopBtns>()->OnAdClick();
     },
     grantLastReward},
    {"AvatarRewardedUnlock",
     {"AvatarUnlocked_3", "SelectedAvatar"},
     [](test::LevelWorld& w) {
         w.startLevel();
         w.fillAds();
         // This only gets the ad on screen. The unlock and the selection are stored when the
         // reward arrives, which is the action here.
         w.ui().SelectAvatar(3);
     },
     grantLastReward},
    {"FlagRewardedUnlock",
     {"FlagUnlocked_5", "SelectedFlag"},
     [](test::LevelWorld& w) {
         w.startLevel();
         w.fillAds();
         w.ui().SelectFlag(5);
     },
     grantLastReward},
    {"LevelEnd",
     {"TotalCoins", "levelAt"},
     [](test::LevelWorld& w) { completeLevelWith(w, false); },
     [](test::LevelWorld& w) { w.ui().OnLevelComplete(); }},
    {"FirstTutorialEnd",
     {"TotalCoins", "FirstTutorial"},
     [](test::LevelWorld& w) { completeLevelWith(w, true); },
     [](test::LevelWorld& w) { w.ui().OnLevelComplete(); }},
};

// GoogleTest finds this by its name and argument type and uses it in failure messages; without it
// the parameter would be printed as raw bytes.
void PrintTo(const Action& a, std::ostream* out) { *out << a.name; }

// A missing key reads as -1, so a key that was never written differs from one that holds 0, and an
// action that first writes a 0 still shows as a change.
State read(const StoredSettings& s, const std::vector<std::string>& keys) {
    State state;
    for (const std::string& k : keys) state[k] = s.getInt(k, -1);
    return state;
}

std::string show(const State& s) {
    std::string out;
    for (const auto& [k, v] : s) out += k + "=" + std::to_string(v) + " ";
    return out;
}

struct Outcome {
    State before;    // on disk when the action starts
    State inMemory;  // what the action leaves in the store
    State onDisk;    // the file after the action
    int renames = 0; // file writes the action made
    bool writeFailed = false;
};

// Runs the action in a fresh world; `hook` sees every step of every write the action makes.
Outcome run(const Action& action, const std::function<bool(std::string_view)>& hook = {}) {
    test::LevelWorld world;
    action.prepare(world);
    StoredSettings& settings = world->settings();
    // Puts everything prepare left in memory on disk. Otherwise the first write of the action
    // would carry it along, and `before` would not be the state the action starts from.
    EXPECT_TRUE(settings.flush());
    Outcome o;
    // A second store opened on the same folder reads the file, whereas `settings` would answer
    // from memory.
    o.before = read(StoredSettings(settings.dataDir()), action.keys);
    // Counts a rename before asking the caller's hook, so a rename that is made to fail is counted
    // too. Returning false makes the step fail; without a hook each step goes ahead.
    settings.setWriteHook([&](std::string_view step) {
        if (step == "rename") ++o.renames;
        return hook ? hook(step) : true;
    });
    action.act(world);
    // Taken off before the results are read, so writes made while the world is torn down are not
    // counted, and the hook does not outlive the locals it refers to.
    settings.setWriteHook({});
    o.inMemory = read(settings, action.keys);
    o.onDisk = read(StoredSettings(settings.dataDir()), action.keys);
    o.writeFailed = world.log().containsSubstring("failed (rename");
    return o;
}

class PlayerActionWrites : public ::testing::TestWithParam<Action> {};

TEST_P(PlayerActionWrites, TheActionIsOneWriteThatHoldsAllOfIt) {
    const Outcome o = run(GetParam());
    // Guards the other two checks: an action that does nothing would have equal states on disk and
    // in memory.
    EXPECT_NE(o.before, o.inMemory) << "the action changed nothing";
    EXPECT_EQ(o.renames, 1) << "one write per action";
    EXPECT_EQ(o.onDisk, o.inMemory) << "the file lacks part of the action: " << show(o.onDisk);
}

TEST_P(PlayerActionWrites, EachFailedWriteLeavesAllOrNone) {
    // A run without failures tells how many writes there are to fail, one by one, each in a fresh
    // world.
    const int writes = run(GetParam()).renames;
    ASSERT_GE(writes, 1);
    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes) + " fails");
        int renames = 0;
        // The && raises the counter on rename steps only, so exactly the rename with number
        // `failing` returns false and later ones succeed.
        const Outcome o = run(GetParam(), [&](std::string_view step) { return !(step == "rename" && ++renames == failing); });
        EXPECT_TRUE(o.writeFailed);
        // After an earlier failure a later write can still bring the file up to date, so only a
        // failure of the last one must leave the file untouched. With a single write, the first
        // round is already this case.
        if (failing == writes) {
            EXPECT_EQ(o.onDisk, o.before) << "the last write failed, yet the file changed";
        }
        EXPECT_TRUE(o.onDisk == o.before || o.onDisk == o.inMemory)
            << "half an action on disk: " << show(o.onDisk) << " before: " << show(o.before)
            << " after: " << show(o.inMemory);
    }
}

// A child process does the action and is killed just before or just after its
// n-th rename; its data folder, named on a pipe, is then read back.
TEST_P(PlayerActionWrites, AProcessKilledAtEachRenameLeavesAllOrNone) {
    const Outcome clean = run(GetParam());
    for (const char* moment : {"rename", "renamed"}) {
        for (int n = 1; n <= clean.renames; ++n) {
            SCOPED_TRACE(std::string("killed at ") + moment + " " + std::to_string(n));
            int pipeFds[2];
            ASSERT_EQ(::pipe(pipeFds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(pipeFds[0]);
                test::LevelWorld world;
                GetParam().prepare(world);
                StoredSettings& settings = world->settings();
                // The codes 3 and 4 reach the parent in the wait status and tell a failed
                // preparation from a failed pipe. _exit leaves at once, without running the
                // parent's copied exit handlers or the test framework's report.
                if (!settings.flush()) ::_exit(3);
                const std::string dir = settings.dataDir().string() + "\n";
                if (::write(pipeFds[1], dir.data(), dir.size()) != static_cast<ssize_t>(dir.size())) ::_exit(4);
                int seen = 0;
                settings.setWriteHook([&](std::string_view step) {
                    // SIGKILL cannot be caught, so no destructor or later flush runs and the disk
                    // keeps just what was there at this step.
                    if (step == moment && ++seen == n) ::raise(SIGKILL);
                    return true;
                });
                // If the kill never comes, the child ends normally with 0 and the signal check in
                // the parent fails.
                GetParam().act(world);
                ::_exit(0);
            }
            ::close(pipeFds[1]);
            // The parent has closed its own writing end, so if the child dies before sending the
            // name, read returns 0 instead of waiting forever, and dir stays empty.
            std::string dir;
            char c = 0;
            while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') dir += c;
            ::close(pipeFds[0]);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended with " << status;
            ASSERT_FALSE(dir.empty());
            // Opens the folder as the next launch would, after the kill.
            const State found = read(StoredSettings(dir), GetParam().keys);
            std::error_code ec;
            // The killed child could not clear its folder, so the parent does. With an error code
            // given, a failed removal does not throw and leaves the result of the test alone.
            fs::remove_all(dir, ec);
            // Only after the last completed rename is the new state certain. With one write, a
            // kill at "rename" may leave either state, while a kill at "renamed" must leave the
            // new one.
            if (std::string_view(moment) == "renamed" && n == clean.renames)
                EXPECT_EQ(found, clean.inMemory) << "the last write is on disk";
            else
                EXPECT_TRUE(found == clean.before || found == clean.inMemory) << "half an action on disk: " << show(found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, PlayerActionWrites, ::testing::ValuesIn(actions),
                         [](const ::testing::TestParamInfo<Action>& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber

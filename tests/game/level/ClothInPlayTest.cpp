// Every level with a girl, played by the built-in player from its start pose
// through the poses it asks for to its celebration and dance, in a skirt and in a
// dress: in no frame does a leg pass through the cloth.
#include "engine/settings/StoredSettings.h"
#include "game/automation/Autoplayer.h"
#include "game/character/OutfitSystem.h"
#include "game/frame/Progression.h"
#include "game/level/LevelManager.h"
#include "game/level/TargetsManager.h"
#include "tests/game/character/ClothCrossings.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace limber {
namespace {

struct Worst {
    int crossings = 0;
    double at = -1; // seconds into the level
    int framesLooked = 0;
    int framesInCloth = 0;
    bool ended = false;
};

// Plays `scene` with the girl in dress `dress` of the level's list, looking at every
// fourth frame until six seconds past the level's end (the dance) or two minutes.
Worst play(const std::string& scene, int dress) {
    test::LevelWorld world;
    world->settings().setInt("Selected_Girl_Dress", dress);
    Worst worst;
    if (!world->loadSceneNow(scene)) return worst;
    auto* level = world->findObjectOfType<LevelManager>();
    auto* targets = world->findObjectOfType<TargetsManager>();
    if (!level || level->IsBoy) return worst;
    level->levelTime = 1e6f;
    Autoplayer player(world.runtime());
    player.install();
    const int handle = world->activeScene()->handle;
    double endedAt = -1;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        world->step();
        if (!world->activeScene() || world->activeScene()->handle != handle) break;
        const double now = world->time().time;
        bool over = (targets && targets->isLevelCompleted) || (level->isSquatLevel && level->currentSquats >= level->totalSquats) ||
                    level->isLevelEnded || (instanceOf<UiManager>() && instanceOf<UiManager>()->Is_levelComp);
        if (over && endedAt < 0) endedAt = now;
        if (endedAt >= 0 && now > endedAt + 6.0) break;
        if (frame % 4) continue;
        auto* character = level->Player ? level->Player->getComponentInChildren<OutfitSystem>() : nullptr;
        if (!character) continue;
        int pieces = 0;
        int found = test::legsThroughCloth(*character, &pieces);
        if (!pieces) continue;
        ++worst.framesInCloth;
        ++worst.framesLooked;
        if (found > worst.crossings) {
            worst.crossings = found;
            worst.at = now;
        }
    }
    worst.ended = endedAt >= 0;
    player.uninstall();
    return worst;
}

struct ClothCase {
    std::string scene;
    int dress; // in the level's girl list: 0 a skirt (Girl_Casual), 1 a dress (Girl_Party)
};

void PrintTo(const ClothCase& c, std::ostream* out) { *out << c.scene << " in dress " << c.dress; }

std::vector<ClothCase> cases() {
    std::vector<std::string> scenes{Progression::firstTutorialScene, Progression::secondTutorialScene};
    for (int n = 1; n <= Progression::levelCount; n += 2) scenes.push_back(Progression::levelName(n));
    std::vector<ClothCase> out;
    for (const std::string& s : scenes)
        for (int dress : {0, 1}) out.push_back({s, dress});
    return out;
}

class ClothInPlay : public testing::TestWithParam<ClothCase> {};

TEST_P(ClothInPlay, NoLegPassesThroughTheSkirtOrDress) {
    const Worst w = play(GetParam().scene, GetParam().dress);
    ASSERT_TRUE(w.ended) << GetParam().scene << " did not end";
    EXPECT_GT(w.framesInCloth, 30) << "the girl wore cloth while she was looked at";
    EXPECT_EQ(w.crossings, 0) << "at " << w.at << " s into " << GetParam().scene;
}

INSTANTIATE_TEST_SUITE_P(GirlLevels, ClothInPlay, testing::ValuesIn(cases()), [](const testing::TestParamInfo<ClothCase>& p) {
    return p.param.scene + (p.param.dress == 0 ? "_Skirt" : "_Dress");
});

} // namespace
} // namespace limber

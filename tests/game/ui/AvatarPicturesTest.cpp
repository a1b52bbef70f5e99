// The profile avatars are portraits drawn offscreen once: a scene opened
// before the window's renderer exists (the first scene of a run) gets them on
// the first frame that has one, and never draws them twice.
#include "engine/render/OffscreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"
#include "game/ui/AvatarPictures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber::test {
namespace {

struct CountingCapture : OffscreenCapture {
    std::vector<std::string> drawn;
    void capture(const Runtime&, const Camera&, const std::shared_ptr<Texture>& into) override {
        into->drawnByCamera = true;
        drawn.push_back(into->name);
    }
};

TEST(AvatarPictures, PortraitsAreDrawnOnceARendererIsThereAndOnlyOnce) {
    TestWorld world(gameAssets());
    SceneObject* holder = world->createObject("Pictures");
    holder->setActive(false);
    auto* pictures = holder->addComponent<AvatarPictures>();
    pictures->looks = {CharacterRecordFile::load(world->assets(), "Boy_Sporty"),
                       CharacterRecordFile::load(world->assets(), "Girl_Fairy")};
    pictures->stage = world->assets().loadTemplate("AvatarStage");
    holder->setActive(true);
    world->runFrames(2);
    for (const char* name : {"Avatar_0", "Avatar_1"}) {
        auto texture = world->assets().get<Texture>(name);
        ASSERT_TRUE(texture) << name << ": a plain picture until there is a renderer";
        EXPECT_FALSE(texture->drawnByCamera);
    }

    CountingCapture capture;
    world->provide<OffscreenCapture>(&capture);
    world->runFrames(3);
    EXPECT_EQ(capture.drawn, (std::vector<std::string>{"Avatar_0", "Avatar_1"}));
    EXPECT_EQ(world->findObjectsOfType<OutfitSystem>().size(), 0u) << "the photo stage is gone again";
    world->provide<OffscreenCapture>(nullptr);
}

} // namespace
} // namespace limber::test

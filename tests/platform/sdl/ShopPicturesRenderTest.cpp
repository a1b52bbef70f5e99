// The shop's item pictures as a player sees them on the opened shop: every
// button of each tab shows a picture drawn from its item (not the plain
// square it starts as), and no two pictures of a tab are the same. Skips
// without a GL context; LIMBER_RENDER_TEST_OUTPUT keeps the frames.
#include "engine/render/OffscreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/CreatorLook.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/level/LevelManager.h"
#include "game/shop/ShopBtns.h"
#include "game/ui/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/OffscreenFrames.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

constexpr int width = 1280, height = 720;

// The picture of an item button, as drawn: the pixels inside its rectangle.
std::vector<glm::vec4> picture(const Texture& frame, SceneObject& button) {
    auto c = button.getComponent<RectTransform>()->laidOutScreenCorners();
    std::vector<glm::vec4> out;
    // The upper two thirds: the price tag covers the bottom.
    for (int y = static_cast<int>(c[0].y + (c[1].y - c[0].y) * 0.35f); y < static_cast<int>(c[1].y) - 4; ++y)
        for (int x = static_cast<int>(c[0].x) + 4; x < static_cast<int>(c[3].x) - 4; ++x) out.push_back(frame.getPixel(x, y));
    return out;
}

int differing(const std::vector<glm::vec4>& a, const std::vector<glm::vec4>& b) {
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        glm::vec4 d = glm::abs(a[i] - b[i]);
        if (d.r + d.g + d.b > 0.15f) ++n;
    }
    return n;
}

class ShopPicturesRender : public test::OffscreenSuite<::testing::TestWithParam<bool>> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        world->provide<OffscreenCapture>(&offscreen().renderer());
    }
    void TearDown() override { world->provide<OffscreenCapture>(nullptr); }

    test::GameWorld world;
};

TEST_P(ShopPicturesRender, EveryItemButtonShowsAPictureOfItsOwnItem) {
    const bool boy = GetParam();
    SceneObject* holder = world->createObject("Holder");
    holder->setActive(false);
    SceneObject* level = world->instantiate(*world->assets().loadTemplate("PoseLevel"), holder);
    level->getComponent<LevelManager>()->IsBoy = boy;
    holder->setActive(true);
    world->runFrames(2);
    instanceOf<UiManager>()->OnCLickShopBtn();
    ShopBtns& screen = *instanceOf<ShopBtns>();

    const std::string who = boy ? "Boy" : "Girl";
    struct Tab {
        const char* name;
        void (ShopBtns::*open)();
        const char* list;
        const char* item;
    };
    for (const Tab& tab : {Tab{"Dress", &ShopBtns::OnDressTabClick, "DressList", "Dress"},
                           Tab{"Glasses", &ShopBtns::OnGlassesTabClick, "GlassesList", "Glasses"},
                           Tab{"Hat", &ShopBtns::OnHatTabClick, "HatList", "Hat"}}) {
        SCOPED_TRACE(who + " " + tab.name);
        (screen.*tab.open)();
        world->runFrames(1);
        Texture frame = test::renderFrame(offscreen(), world.runtime(), width, height, "shop_" + who + "_" + tab.name);
        Transform* list = screen.sceneObject().transform().find("ShopCanvas/Panel/" + who + "UI/" + tab.list);
        ASSERT_NE(list, nullptr);
        std::vector<std::vector<glm::vec4>> pictures;
        for (Transform* button : list->children()) {
            if (button->sceneObject().name().rfind(tab.item, 0) != 0) continue;
            if (!button->sceneObject().activeInHierarchy()) continue; // My look, with no look made
            pictures.push_back(picture(frame, button->sceneObject()));
            const auto& p = pictures.back();
            ASSERT_FALSE(p.empty());
            // The plain square is the stage's sky blue throughout; a picture is not.
            EXPECT_GT(differing(p, std::vector<glm::vec4>(p.size(), glm::vec4(0.62f, 0.78f, 1.f, 1.f))),
                      static_cast<int>(p.size() / 40))
                << button->sceneObject().name() << " shows no picture";
        }
        EXPECT_GE(pictures.size(), tab.name == std::string("Dress") ? 6u : 5u);
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_GT(differing(pictures[i], pictures[j]), static_cast<int>(pictures[i].size() / 50))
                    << tab.item << i << " and " << tab.item << j << " look the same";
    }
}

// My look's picture is drawn from the look the player made, and again in the next level's shop
// when the look has changed since.
class MyLookPictureRender : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        world->provide<OffscreenCapture>(&offscreen().renderer());
    }
    void TearDown() override { world->provide<OffscreenCapture>(nullptr); }
    // The creator's look is the game's record `name`, made for the boy.
    void makeLook(const char* name) {
        auto record = CharacterRecordFile::load(world->assets(), name);
        ASSERT_TRUE(record);
        LUMO_CharacterObject look = *record;
        look.Gender = 0.f;
        ASSERT_TRUE(CharacterRecordFile::writeFile(CreatorLook::file(world.runtime()), look));
    }
    // A boy level's shop opened, its dress tab drawn: the pictures of Dress0 ... Dress6.
    std::vector<std::vector<glm::vec4>> dressPictures(const std::string& label) {
        if (SceneObject* old = world->find("Holder")) {
            world->destroyImmediate(old);
            world->step();
        }
        SceneObject* holder = world->createObject("Holder");
        holder->setActive(false);
        SceneObject* level = world->instantiate(*world->assets().loadTemplate("PoseLevel"), holder);
        level->getComponent<LevelManager>()->IsBoy = true;
        holder->setActive(true);
        world->runFrames(2);
        instanceOf<UiManager>()->OnCLickShopBtn();
        world->runFrames(1);
        Texture frame = test::renderFrame(offscreen(), world.runtime(), width, height, label);
        std::vector<std::vector<glm::vec4>> out;
        for (int i = 0; i <= 6; ++i) {
            Transform* button = instanceOf<ShopBtns>()->sceneObject().transform().find("ShopCanvas/Panel/BoyUI/DressList/Dress" +
                                                                                      std::to_string(i));
            if (!button || !button->sceneObject().activeInHierarchy()) return out;
            out.push_back(picture(frame, button->sceneObject()));
        }
        return out;
    }

    test::GameWorld world;
};

TEST_F(MyLookPictureRender, MyLookIsPicturedFromTheLookAndRedrawnWhenItChanges) {
    makeLook("Girl_Party");
    const auto first = dressPictures("shop_my_look");
    ASSERT_EQ(first.size(), 7u) << "six dresses and My look";
    const auto& mine = first[6];
    ASSERT_FALSE(mine.empty());
    EXPECT_GT(differing(mine, std::vector<glm::vec4>(mine.size(), glm::vec4(0.62f, 0.78f, 1.f, 1.f))),
              static_cast<int>(mine.size() / 40)) << "My look shows no picture";
    for (size_t i = 0; i < 6; ++i)
        EXPECT_GT(differing(mine, first[i]), static_cast<int>(mine.size() / 50)) << "My look looks like Dress" << i;

    makeLook("Girl_Winter");
    const auto second = dressPictures("shop_my_look_changed");
    ASSERT_EQ(second.size(), 7u);
    EXPECT_GT(differing(second[6], mine), static_cast<int>(mine.size() / 50)) << "the changed look is drawn again";
    EXPECT_LT(differing(second[0], first[0]), static_cast<int>(mine.size() / 50)) << "the catalogue's pictures are kept";
}

INSTANTIATE_TEST_SUITE_P(BoyAndGirl, ShopPicturesRender, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Boy" : "Girl"; });

} // namespace
} // namespace limber

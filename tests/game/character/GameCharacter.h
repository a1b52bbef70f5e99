#pragma once
// The game's own character rig in a test world, and pieces of the game's outfit templates.
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber::test {

class GameCharacter : public ::testing::Test {
protected:
    GameCharacter() : world(gameAssets()) {}

    void SetUp() override { character = makeCharacter("Character"); }

    SceneObject* makeCharacter(const std::string& name) {
        auto rig = world->assets().loadTemplate("CharacterRig");
        EXPECT_TRUE(rig && rig->valid);
        SceneObject* c = world->instantiate(*rig);
        c->setName(name);
        world->runFrames(1);
        return c;
    }
    OutfitSystem& system(SceneObject* c = nullptr) { return *(c ? c : character)->getComponent<OutfitSystem>(); }
    SkinnedMeshRenderer& body(SceneObject* c = nullptr) { return *system(c).CharacterBody; }
    // A copy of the outfit template under the character, as the record loader makes one.
    SceneObject* wear(const std::string& templ, SceneObject* c = nullptr) {
        auto t = world->assets().loadTemplate(templ);
        EXPECT_TRUE(t && t->valid) << templ;
        return t ? world->instantiate(*t, c ? c : character) : nullptr;
    }
    SceneObject* bone(const std::string& name, SceneObject* c = nullptr) {
        for (auto& b : body(c).bones)
            if (b && b->name() == name) return b.get();
        return nullptr;
    }
    std::shared_ptr<LUMO_CharacterObject> record(const std::string& name) {
        auto r = CharacterRecordFile::load(world->assets(), name);
        EXPECT_TRUE(r) << name;
        return r;
    }
    // Warnings and errors logged since the world began.
    std::vector<std::string> problems() {
        std::vector<std::string> out;
        for (const LogLine& l : world.log().lines())
            if (l.level != LogLevel::Info) out.push_back(l.message);
        return out;
    }

    TestWorld world;
    SceneObject* character = nullptr;
};

} // namespace limber::test

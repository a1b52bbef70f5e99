#pragma once
// A test world with what a level scene expects to find when it starts: the
// run's GameManager (its first frame already behind it) and the shared clips,
// as the entry scene leaves them. startLevel builds a level manager in code,
// lets the test set its fields, and switches it on, which brings up the real
// Ui_Canvas template.
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetLibrary.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"
#include "tests/support/GameWorld.h"

#include <functional>
#include <string>

namespace limber::test {

class LevelWorld {
public:
    LevelWorld() { prepareRun(); }

    Runtime& runtime() { return game.runtime(); }
    Runtime* operator->() { return &game.runtime(); }
    MemoryLogSink& log() { return game.log(); }
    UiManager& ui() { return *UiManager::instance; }
    GameManager& gameManager() { return *GameManager::instance; }

    // The level's root object, switched off while `configure` sets its fields.
    LevelManager& startLevel(const std::function<void(LevelManager&)>& configure = {}) {
        SceneObject* root = runtime().createObject("Level");
        root->setActive(false);
        level = root->addComponent<LevelManager>();
        level->Ui_Canvas = runtime().assets().loadTemplate("Ui_Canvas");
        level->levelTime = 60;
        level->LevelObjective = {"Strike the pose"};
        if (configure) configure(*level);
        root->setActive(true);
        return *level;
    }

    // Steps whole frames until this much game time has passed since the call.
    void runGameTime(double seconds) {
        const double until = runtime().time().time + seconds;
        while (runtime().time().time + Time::epsilon < until) runtime().step();
    }

    bool active(const Ref<SceneObject>& object) const { return object && object->activeInHierarchy(); }
    bool sentEvent(const std::string& name) { return log().contains("Analytics event _" + name, LogLevel::Info); }

    void relaunch() {
        game.relaunch();
        prepareRun();
    }

    GameWorld game;
    LevelManager* level = nullptr;

private:
    void prepareRun() {
        Runtime& rt = runtime();
        rt.createObject("GameManager")->addComponent<GameManager>();
        auto* clips = rt.createObject("AudioClipsSource")->addComponent<AudioClipsSource>();
        AssetLibrary& assets = rt.assets();
        clips->GamePlayClip = assets.get<AudioClip>("GamePlayClip");
        clips->PlayBtn = assets.get<AudioClip>("PlayBtn");
        clips->BtnClick = assets.get<AudioClip>("BtnClick");
        clips->LevelWin = assets.get<AudioClip>("LevelWin");
        clips->LevelLose = assets.get<AudioClip>("LevelLose");
        clips->Baloon = assets.get<AudioClip>("Baloon");
        rt.step(); // GameManager's first frame: volume defaults and the tutorial state
    }
};

} // namespace limber::test

#pragma once
// A test world on the game's own content: the null audio backend, scriptable
// device services, the synthesised clips in the asset library and the audio
// system stepping the backend, as the app sets them up.
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAssets.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/FakeDeviceServices.h"
#include "tests/support/TestWorld.h"

namespace limber::test {

class GameWorld {
public:
    struct Options {
        bool audio = true;
    };
    GameWorld() : GameWorld(Options{}) {}
    explicit GameWorld(Options options) : options_(options), world_(gameAssets()) { attach(); }

    Runtime& runtime() { return world_.runtime(); }
    Runtime* operator->() { return &world_.runtime(); }
    MemoryLogSink& log() { return world_.log(); }
    NullAudioBackend& audio() { return audio_; }
    FakeDeviceServices& device() { return device_; }

    // A new run on the same data folder, with the same services.
    void relaunch() {
        if (system_) world_.runtime().removeSystem(system_.get());
        system_.reset();
        world_.relaunch();
        attach();
    }

private:
    void attach() {
        Runtime& rt = world_.runtime();
        rt.provide<DeviceServices>(&device_);
        if (options_.audio) {
            audio_.setRecording(true);
            rt.provide<AudioBackend>(&audio_);
            system_ = std::make_unique<AudioSystem>(rt);
            rt.addSystem(system_.get());
        }
        registerSynthesisedClips(rt.assets());
    }

    Options options_;
    // The services outlive the runtime, as the platform's do.
    NullAudioBackend audio_;
    FakeDeviceServices device_;
    TestWorld world_;
    std::unique_ptr<AudioSystem> system_;
};

} // namespace limber::test

#pragma once
// Makes a level's own audio source follow the stored music volume.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace limber {

class LevelSound : public Component {
public:
    Ref<AudioSource> levelAudioSource;

    void onEnable() override;
};

} // namespace limber

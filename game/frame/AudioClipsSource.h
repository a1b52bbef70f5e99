#pragma once
// The shared clips, set in the scene that holds the first copy; that copy
// lives for the whole run and later copies remove themselves.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"

namespace limber {

class AudioClip;

class AudioClipsSource : public Component {
public:
    static inline StaticInstance<AudioClipsSource> Instance;

    std::shared_ptr<const AudioClip> GamePlayClip;
    std::shared_ptr<const AudioClip> PlayBtn;
    std::shared_ptr<const AudioClip> BtnClick;
    std::shared_ptr<const AudioClip> CantPurchase;
    std::shared_ptr<const AudioClip> Purchased;
    std::shared_ptr<const AudioClip> LevelWin;
    std::shared_ptr<const AudioClip> LevelLose;
    std::shared_ptr<const AudioClip> Baloon;

    void onCreate() override;
};

} // namespace limber

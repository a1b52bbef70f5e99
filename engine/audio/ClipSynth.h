#pragma once
// The shared game sounds, synthesised at start so no audio files ship: button
// clicks, purchase and refusal blips, win and lose stings, the balloon pop and
// a looping tune that starts and ends in silence.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace limber {

class ClipSynth {
public:
    static constexpr std::array<std::string_view, 9> clipNames{
        "GamePlayClip", "PlayBtn", "BtnClick", "CantPurchase", "Purchased", "LevelWin", "LevelLose", "Baloon", "CountdownTick"};

    // One clip by name; null, with a warning, for a name not in clipNames.
    static std::shared_ptr<const AudioClip> make(std::string_view name);
    // Every clip of clipNames, keyed by name.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> makeAll();
};

} // namespace limber

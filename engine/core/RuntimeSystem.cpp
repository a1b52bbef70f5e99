/*
 * Gives a frame slot its enumerator's name as a string literal, so the caller has nothing to free.
 */
#include "engine/core/RuntimeSystem.h"

namespace limber {

const char* frameSlotName(FrameSlot slot) {
    switch (slot) {
    case FrameSlot::SdkCallbacks: return "SdkCallbacks";
    case FrameSlot::Input: return "Input";
    case FrameSlot::Physics: return "Physics";
    case FrameSlot::Overlays: return "Overlays";
    case FrameSlot::Tweens: return "Tweens";
    case FrameSlot::Animation: return "Animation";
    case FrameSlot::UiLayout: return "UiLayout";
    case FrameSlot::Audio: return "Audio";
    case FrameSlot::Tools: return "Tools";
    }
    // Reached by a value that has no case above, such as an out-of-range cast.
    return "?";
}

} // namespace limber

#pragma once
// Delivers the results of both SDKs once per frame, on the main thread, at
// the start of the frame with the unscaled time, so ads and remote values
// keep arriving while the game's time scale is 0. Either SDK may be absent.
// The app adds it to the runtime with addSystem and removes it before
// destroying it.
#include "engine/core/Runtime.h"

namespace limber {

class AdSdk;
class AppServicesSdk;

class SdkPump final : public RuntimeSystem {
public:
    SdkPump(Runtime& runtime, AdSdk* ads, AppServicesSdk* appServices)
        : runtime_(runtime), ads_(ads), appServices_(appServices) {}

    FrameSlot frameSlot() const override { return FrameSlot::SdkCallbacks; }
    void beforeUpdate() override;
    bool runsWhilePaused() const override { return true; }

private:
    Runtime& runtime_;
    AdSdk* ads_;
    AppServicesSdk* appServices_;
};

} // namespace limber

#include "platform/SdkPump.h"

#include "engine/ads/AdSdk.h"
#include "engine/appservices/AppServicesSdk.h"

namespace limber {

void SdkPump::beforeUpdate() {
    // Real time: a full-screen ad holds the game's clocks, and must still count down.
    double now = runtime_.time().realtimeSinceStartup;
    if (appServices_) appServices_->pump(now);
    if (ads_) ads_->pump(now);
}

} // namespace limber

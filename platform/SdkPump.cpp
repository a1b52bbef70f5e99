#include "platform/SdkPump.h"

#include "engine/ads/AdSdk.h"
#include "engine/appservices/AppServicesSdk.h"

namespace limber {

void SdkPump::beforeUpdate() {
    double now = runtime_.time().unscaledTime;
    if (appServices_) appServices_->pump(now);
    if (ads_) ads_->pump(now);
}

} // namespace limber

#include "game/monetisation/FullScreenAdSlot.h"

#include "engine/core/Component.h"
#include "engine/core/WhileAlive.h"
#include "game/monetisation/ReloadBackoff.h"

namespace limber {

FullScreenAdSlot::FullScreenAdSlot(Component& owner, AdFormat format, std::string& adUnitId, AdId& ad,
                                   int& reloadAttempts, std::string loadOperation)
    : owner_(owner), format_(format), adUnitId_(adUnitId), ad_(ad), reloadAttempts_(reloadAttempts),
      loadOperation_(std::move(loadOperation)) {}

void FullScreenAdSlot::load(AdSdk* sdk, LoadedHandler onLoaded) {
    if (!sdk) return;
    if (ad_ && !adDestroyed_) {
        sdk->destroyAd(ad_);
        adDestroyed_ = true;
    }
    // Results can come after the owner is gone (a scene reset, the end of a test).
    sdk->loadAd(format_, adUnitId_, whileAlive(owner_, [this, sdk, onLoaded = std::move(onLoaded)](const AdLoadResult& result) {
        loaded(*sdk, result, onLoaded);
    }));
}

void FullScreenAdSlot::loaded(AdSdk& sdk, const AdLoadResult& result, const LoadedHandler& onLoaded) {
    if (owner_.isInvoking(loadOperation_)) owner_.cancelInvoke(loadOperation_);
    if (!result.loaded()) {
        ++reloadAttempts_;
        owner_.invoke(loadOperation_, ReloadBackoff::delayAfter(reloadAttempts_));
        return;
    }
    reloadAttempts_ = 0;
    // Two requests in flight can both fill; the earlier ad, still unused, is
    // released rather than left behind in the SDK. One already shown or on
    // screen is left alone: its own close or failure reloads the slot.
    if (ad_ && !adDestroyed_ && ad_ != result.ad && sdk.canShowAd(ad_)) sdk.destroyAd(ad_);
    ad_ = result.ad;
    adDestroyed_ = false;
    if (onLoaded) onLoaded(result.ad);
}

bool FullScreenAdSlot::isReady(const AdSdk* sdk) const { return sdk && ad_ && !adDestroyed_ && sdk->canShowAd(ad_); }

} // namespace limber

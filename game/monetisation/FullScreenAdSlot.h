#pragma once
// One full-screen ad slot: app-open, or one tier of interstitials or rewarded
// ads. The identifier, the loaded ad and the count of consecutive failed loads
// are fields of the owning component, under the names its scene files and
// tests know; the slot works on them. Every slot reloads the same way: a new
// request destroys the ad held before it, a failed load calls the slot's load
// operation again by name after the back-off delay, and a success resets the
// count.
#include "engine/ads/AdSdk.h"

#include <functional>
#include <memory>
#include <string>

namespace limber {

class Component;
struct LiveToken;

class FullScreenAdSlot {
public:
    using LoadedHandler = std::function<void(AdId)>;

    // loadOperation: the owner's registered operation that loads this slot.
    FullScreenAdSlot(Component& owner, AdFormat format, std::string& adUnitId, AdId& ad, int& reloadAttempts,
                     std::string loadOperation);
    FullScreenAdSlot(const FullScreenAdSlot&) = delete;
    FullScreenAdSlot& operator=(const FullScreenAdSlot&) = delete;

    // Requests a new ad. onLoaded runs when one arrives, after it is stored,
    // to attach its event handlers. Without an SDK nothing happens.
    void load(AdSdk* sdk, LoadedHandler onLoaded);

    // An ad is held and the SDK says it can be shown.
    bool isReady(const AdSdk* sdk) const;

    AdId ad() const { return ad_; }
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    int reloadAttempts() const { return reloadAttempts_; }
    const std::string& loadOperation() const { return loadOperation_; }

private:
    void loaded(AdSdk& sdk, const AdLoadResult& result, const LoadedHandler& onLoaded);

    Component& owner_;
    AdFormat format_;
    std::string& adUnitId_;
    AdId& ad_;
    int& reloadAttempts_;
    std::string loadOperation_;
    // The held ad has been destroyed already (the field keeps its id until a new ad arrives).
    bool adDestroyed_ = false;
};

} // namespace limber

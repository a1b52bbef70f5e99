#include "game/monetisation/AdsManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/WebAddress.h"

namespace limber {

LIMBER_COMPONENT(AdsManager) {
    type.field("PrivacyPolicyLink", &AdsManager::PrivacyPolicyLink)
        .field("NoInternetPopup", &AdsManager::NoInternetPopup)
        .operation("ShowPrivacyPolicy", &AdsManager::ShowPrivacyPolicy)
        .operation("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .operation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .operation("InitializeAdSdk", &AdsManager::InitializeAdSdk);
}

// Each run starts without an instance.
void AdsManager::registerReset() {
    static const bool registered = [] {
        Runtime::addStaticReset([] { instance.reset(); });
        return true;
    }();
    (void)registered;
}

AdsManager* AdsManager::Instance() {
    registerReset();
    if (AdsManager* live = instance.get()) return live;
    Runtime* runtime = Runtime::current();
    if (!runtime) return nullptr;
    SceneObject* object = runtime->createObject("AdsManager");
    // Its creation moment makes it the instance.
    object->addComponent<AdsManager>();
    return instance.get();
}

void AdsManager::onCreate() {
    registerReset();
    if (instance && instance.get() != this) {
        runtime().destroyImmediate(&sceneObject());
        return;
    }
    instance.reset(this);
    runtime().dontDestroyOnLoad(&sceneObject());
    if (auto* device = runtime().service<DeviceServices>()) device->setNeverSleep(true);
}

void AdsManager::InitializeAdSdk(bool) {}

void AdsManager::ShowAppOpenAd() {}

void AdsManager::ShowInterstitialAd() {}

bool AdsManager::IsInternetReachable() const {
    auto* device = runtime().service<DeviceServices>();
    return !device || device->reachability() != NetworkReachability::NotReachable;
}

void AdsManager::ShowPrivacyPolicy() {
    // The address is content: only an http or https address is handed to the device.
    if (!isOpenableWebAddress(PrivacyPolicyLink)) {
        Log::warning("Privacy policy address \"" + webAddressForLog(PrivacyPolicyLink) +
                     "\" is not an http or https address; not opened");
        return;
    }
    auto* device = runtime().service<DeviceServices>();
    if (!device) {
        Log::warning("No device services to open the privacy policy");
        return;
    }
    if (!device->openUrl(PrivacyPolicyLink))
        Log::warning("The privacy policy \"" + webAddressForLog(PrivacyPolicyLink) + "\" could not be opened");
}

} // namespace limber

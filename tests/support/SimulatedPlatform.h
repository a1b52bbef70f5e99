#pragma once
// The SDKs a desktop run plays with, on a game world: the simulated ad network
// (its configuration from the world's data folder) with its overlay, and the
// local app services on the same folder, both provided and pumped at the start
// of every frame as the app does. Made after the world and gone before it, as
// the app's services outlive the scenes that use them.
#include "engine/settings/StoredSettings.h"
#include "platform/SdkPump.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/appservices/LocalAppServices.h"
#include "tests/support/GameWorld.h"

namespace limber::test {

class SimulatedPlatform {
public:
    SimulatedPlatform(GameWorld& world, SimulatedAdNetworkOptions adOptions)
        : runtime_(world.runtime()),
          ads(AdNetworkConfig::loadFile(world->settings().dataDir() / AdNetworkConfig::fileName), adOptions),
          appServices(serviceOptions(world)) {
        runtime_.provide<AdSdk>(&ads);
        runtime_.provide<AppServicesSdk>(&appServices);
        runtime_.addSystem(&pump);
    }
    ~SimulatedPlatform() { runtime_.removeSystem(&pump); }
    SimulatedPlatform(const SimulatedPlatform&) = delete;
    SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

private:
    static LocalAppServicesOptions serviceOptions(GameWorld& world) {
        LocalAppServicesOptions options;
        options.dataFolder = world->settings().dataDir();
        return options;
    }

    Runtime& runtime_;

public:
    SimulatedAdNetwork ads;
    LocalAppServices appServices;
    SdkPump pump{runtime_, &ads, &appServices};
    AdOverlay overlay{runtime_, ads};
};

} // namespace limber::test

#pragma once
// A test world with both SDK doubles and scripted device services provided,
// and the SDKs pumped at the start of every frame as the app does. The SDKs
// and the device outlive the runtime, so components can still call them
// while they are destroyed.
#include "tests/support/FakeDeviceServices.h"
#include "platform/SdkPump.h"
#include "tests/support/TestAdSdk.h"
#include "tests/support/TestAppServices.h"
#include "tests/support/TestWorld.h"

namespace limber::test {

class MonetisationWorld {
public:
    MonetisationWorld() {
        world->provide<AdSdk>(&ads);
        world->provide<AppServicesSdk>(&appServices);
        world->provide<DeviceServices>(&device);
        world->addSystem(&pump);
    }
    ~MonetisationWorld() { world->removeSystem(&pump); }

    Runtime& runtime() { return world.runtime(); }
    Runtime* operator->() { return &world.runtime(); }
    void setOnline(bool online) {
        device.setReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable);
    }

    TestAdSdk ads;
    TestAppServices appServices;
    FakeDeviceServices device;
    TestWorld world;
    SdkPump pump{world.runtime(), &ads, &appServices};
};

} // namespace limber::test

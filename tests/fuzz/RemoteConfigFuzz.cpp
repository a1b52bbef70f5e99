// remote-config.json as the local app services fetch it: any file gives an
// answer, and every key reads as every type without crashing.
#include "platform/appservices/LocalAppServices.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const auto folder = fuzz::scratchFolder() / "remote";
    std::filesystem::create_directories(folder);
    fuzz::writeFile(folder / std::string(LocalAppServices::remoteConfigFileName), data, size);
    LocalAppServicesOptions options;
    options.dataFolder = folder;
    options.fetchLatency = 0;
    LocalAppServices services(options);
    bool answered = false;
    services.fetch(0, [&](FetchStatus) { answered = true; });
    services.activate({});
    for (double t = 0; t < 0.1 && !answered; t += 1.0 / 60) services.pump(t);
    services.activate({});
    services.pump(0.2);
    for (const char* key : {"isOnline", "PanelSwitchAdCounter", "InterstitialCounter", "ShowBannerAd", "ShowInterAd"}) {
        const RemoteConfigValue v = services.getValue(key);
        (void)v.asBool();
        (void)v.asInt();
        (void)v.asDouble();
        (void)v.asString();
    }
    return 0;
}

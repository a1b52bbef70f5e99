// ads.json: any text gives settings within their ranges.
#include "platform/ads/AdNetworkConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

// Parses the input as a config and aborts if a rate or duration of the four formats listed is out
// of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const AdNetworkConfig config = AdNetworkConfig::parse(fuzz::asText(data, size), "ads.json");
    for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        const AdFormatSettings& s = config.settings(f);
        // The range test is negated so that NaN, which fails both comparisons, aborts too; rate <
        // 0 || rate > 1 would miss it.
        for (double rate : {s.fillRate, s.loadFailureRate, s.showFailureRate})
            if (!(rate >= 0 && rate <= 1)) std::abort();
        for (double seconds : {s.loadLatency, s.closeAfter})
            if (!(seconds >= 0 && seconds <= AdNetworkConfig::maxSeconds)) std::abort();
    }
    return 0;
}

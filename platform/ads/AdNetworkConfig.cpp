/*
 * Turns the text of a settings file into one AdFormatSettings per ad format. loadFile reads the
 * file within a size limit and hands its text to parse, which works in two passes: top-level
 * values first, then the overrides of single formats. Both passes go through applyObject, which
 * looks each key up in one table and lets store check the value. Problems end as log warnings, and
 * the caller gets a usable configuration either way.
 */
#include "platform/ads/AdNetworkConfig.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace limber {

namespace {

using nlohmann::json;

// parse recognises only the formats listed here. A new one also needs a key in formatKey and a
// slot in formats_, which the enum value indexes.
constexpr AdFormat allFormats[] = {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded,
                                   AdFormat::Banner};

const char* formatKey(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
    }
    return "";
}

// The problem text continues the sentence begun by where, as in: "fill_rate" must be a number from
// 0 to 1; ignored.
void warn(std::string_view source, const std::string& where, const std::string& problem) {
    Log::warning(std::string(source) + ": " + where + " " + problem + "; ignored");
}

enum class Kind { Rate, Seconds, Flag };

// One of the two member pointers is set and the other null, to match kind. store picks by kind and
// does not check for null.
struct Field {
    const char* key;
    Kind kind;
    double AdFormatSettings::*number;
    bool AdFormatSettings::*flag;
};

const Field fields[] = {
    {"fill_rate", Kind::Rate, &AdFormatSettings::fillRate, nullptr},
    {"load_latency", Kind::Seconds, &AdFormatSettings::loadLatency, nullptr},
    {"load_failure_rate", Kind::Rate, &AdFormatSettings::loadFailureRate, nullptr},
    {"show_failure_rate", Kind::Rate, &AdFormatSettings::showFailureRate, nullptr},
    {"close_after", Kind::Seconds, &AdFormatSettings::closeAfter, nullptr},
    {"reward_watched", Kind::Flag, nullptr, &AdFormatSettings::rewardWatched},
};

// Returns the problem with the value, or null once it is stored.
const char* store(const Field& field, const json& value, AdFormatSettings& s) {
    if (field.kind == Kind::Flag) {
        if (!value.is_boolean()) return "must be true or false";
        s.*field.flag = value.get<bool>();
        return nullptr;
    }
    // Anything that is not a number becomes NaN, which fails every comparison. The range tests are
    // written as a negated "inside the range" so that NaN is rejected along with values out of
    // range.
    double v = value.is_number() ? value.get<double>() : std::nan("");
    if (field.kind == Kind::Rate) {
        if (!(v >= 0.0 && v <= 1.0)) return "must be a number from 0 to 1";
    } else if (!(v >= 0.0 && v <= AdNetworkConfig::maxSeconds)) {
        // A wait of days would hold the first ad, and the game with it, for good.
        return "must be a number of seconds from 0 to 120";
    }
    s.*field.number = v;
    return nullptr;
}

// Applies the known keys of one object to the settings, warning about the rest.
void applyObject(const json& object, AdFormatSettings& s, std::string_view source, const std::string& prefix,
                 bool topLevel) {
    for (const auto& [key, value] : object.items()) {
        // Skipped at the top level only; a "formats" key inside a single format is warned about as
        // unknown.
        if (topLevel && key == "formats") continue; // read once the shared values are known
        std::string where = "\"" + prefix + key + "\"";
        const Field* field = nullptr;
        for (const auto& f : fields)
            if (key == f.key) field = &f;
        if (!field) {
            warn(source, where, "is not a known setting");
        } else if (const char* problem = store(*field, value, s)) {
            warn(source, where, problem);
        }
    }
}

} // namespace

AdNetworkConfig AdNetworkConfig::loadFile(const std::filesystem::path& path) {
    BoundedRead file = readBoundedFile(path, maxFileBytes);
    if (file.status == BoundedRead::Status::Missing) {
        Log::info("Ad network: no " + path.string() + ", using the default settings");
        return {};
    }
    if (!file.ok()) {
        Log::warning(path.string() + ": " + file.problem + "; using the default ad settings");
        return {};
    }
    return parse(file.text, path.string());
}

AdNetworkConfig AdNetworkConfig::parse(std::string_view text, std::string_view sourceName) {
    AdNetworkConfig config;
    // Text that cannot be parsed becomes a null value, so it takes the same path as valid JSON
    // that is not an object.
    const json root = parseBoundedJson(text).value_or(json());
    if (!root.is_object()) {
        Log::warning(std::string(sourceName) + ": not a JSON object; using the default ad settings");
        return config;
    }

    AdFormatSettings shared;
    applyObject(root, shared, sourceName, "", true);
    // The copy must follow the top-level pass and precede the overrides. With a top-level
    // fill_rate of 0.5 and 0.9 under "rewarded", rewarded ends at 0.9 and the other three at 0.5;
    // an invalid rewarded value would leave it at 0.5 too.
    for (auto& s : config.formats_) s = shared;

    auto formats = root.find("formats");
    if (formats == root.end()) return config;
    if (!formats->is_object()) {
        warn(sourceName, "\"formats\"", "must be an object");
        return config;
    }
    for (const auto& [key, value] : formats->items()) {
        std::string where = "\"formats." + key + "\"";
        AdFormatSettings* target = nullptr;
        for (AdFormat f : allFormats)
            if (key == formatKey(f)) target = &config.settings(f);
        if (!target) {
            warn(sourceName, where, "is not a known format");
        } else if (!value.is_object()) {
            warn(sourceName, where, "must be an object");
        } else {
            applyObject(value, *target, sourceName, "formats." + key + ".", false);
        }
    }
    return config;
}

const AdFormatSettings& AdNetworkConfig::settings(AdFormat format) const {
    // The enum value is the array index, so it must stay below the size of formats_.
    return formats_[static_cast<std::size_t>(format)];
}

AdFormatSettings& AdNetworkConfig::settings(AdFormat format) {
    return formats_[static_cast<std::size_t>(format)];
}

} // namespace limber

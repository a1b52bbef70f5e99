/*
 * Keeps the metadata as an ordered list searched by name, and words the whole record for the log,
 * where a flag never set reads "unset" and not "false".
 */
#include "engine/ads/AdConsent.h"

namespace limber {

namespace {
std::string flag(const std::optional<bool>& value) {
    if (!value) return "unset";
    return *value ? "true" : "false";
}
} // namespace

void AdConsent::setMetadata(const std::string& name, bool value) {
    // Overwriting in place keeps one entry per name at its first position. The order matters, as
    // operator== compares the list in sequence.
    for (auto& entry : metadata) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    metadata.emplace_back(name, value);
}

std::optional<bool> AdConsent::metadataValue(const std::string& name) const {
    for (const auto& entry : metadata)
        if (entry.first == name) return entry.second;
    // Empty means the name was never given, which is not the same as false.
    return std::nullopt;
}

std::string AdConsent::describe() const {
    std::string text = "user_consent=" + flag(userConsent) + " do_not_sell=" + flag(doNotSell) +
                       " ccpa_consent=" + flag(ccpaConsent) + " gdpr_consent=" + flag(gdprConsent);
    if (!gdprConsentVersion.empty()) text += " (" + gdprConsentVersion + ")";
    for (const auto& [name, value] : metadata) text += " " + name + "=" + (value ? "true" : "false");
    return text;
}

} // namespace limber

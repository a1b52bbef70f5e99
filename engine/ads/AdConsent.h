#pragma once
// Consent as handed to the three mediation adapters. Each adapter takes its
// own shape; a value never set stays unset rather than defaulting to a grant.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace limber {

struct AdConsent {
    // First adapter: a user-consent flag and a do-not-sell flag.
    std::optional<bool> userConsent;
    std::optional<bool> doNotSell;
    // Second adapter: CCPA consent, and GDPR consent with the version of the consent text.
    std::optional<bool> ccpaConsent;
    std::optional<bool> gdprConsent;
    std::string gdprConsentVersion;
    // Third adapter: named metadata entries, in the order first given.
    std::vector<std::pair<std::string, bool>> metadata;

    void setMetadata(const std::string& name, bool value);
    std::optional<bool> metadataValue(const std::string& name) const;
    // One line for the log.
    std::string describe() const;

    bool operator==(const AdConsent&) const = default;
};

} // namespace limber

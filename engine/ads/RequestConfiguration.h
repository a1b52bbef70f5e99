#pragma once
// The global request configuration every ad request is made under.
#include <string>

namespace limber {

enum class MaxAdContentRating { NotSet, G, PG, T, MA };
enum class AdTag { NotSet, False, True };

struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::NotSet;
    AdTag childDirectedTreatment = AdTag::NotSet;
    AdTag underAgeOfConsent = AdTag::NotSet;

    // One line for the log.
    std::string describe() const;

    bool operator==(const RequestConfiguration&) const = default;
};

} // namespace limber

/*
 * Writes the request configuration as one line of name=value pairs, with "not set" spelled out for
 * anything left at its default.
 */
#include "engine/ads/RequestConfiguration.h"

namespace limber {

namespace {
const char* ratingName(MaxAdContentRating rating) {
    switch (rating) {
    case MaxAdContentRating::NotSet: return "not set";
    case MaxAdContentRating::G: return "G";
    case MaxAdContentRating::PG: return "PG";
    case MaxAdContentRating::T: return "T";
    case MaxAdContentRating::MA: return "MA";
    }
    // A value outside the enumerators reads the same as NotSet.
    return "not set";
}

const char* tagName(AdTag tag) {
    switch (tag) {
    case AdTag::NotSet: return "not set";
    case AdTag::False: return "false";
    case AdTag::True: return "true";
    }
    return "not set";
}
} // namespace

std::string RequestConfiguration::describe() const {
    // The first piece has to be a std::string, because two plain C strings can't be joined with +.
    return std::string("max_ad_content_rating=") + ratingName(maxAdContentRating) +
           " child_directed_treatment=" + tagName(childDirectedTreatment) +
           " under_age_of_consent=" + tagName(underAgeOfConsent);
}

} // namespace limber

/*
 * Holds the table of outfit slot names, which outfitTypeName searches to turn a slot into text.
 */
#include "game/character/OutfitType.h"

namespace limber {

const std::vector<std::pair<OutfitType, const char*>>& EnumNames<OutfitType>::values() {
    // Built on the first call and then shared by later ones, so the returned reference stays
    // valid.
    static const std::vector<std::pair<OutfitType, const char*>> names = {
        {OutfitType::Face, "Face"},         {OutfitType::Head, "Head"},     {OutfitType::HairFront, "HairFront"},
        {OutfitType::HairBack, "HairBack"}, {OutfitType::Top, "Top"},       {OutfitType::Bottom, "Bottom"},
        {OutfitType::Feet, "Feet"},         {OutfitType::LowerFace, "LowerFace"}, {OutfitType::Hat, "Hat"},
        {OutfitType::Overall, "Overall"},   {OutfitType::Gloves, "Gloves"},
    };
    return names;
}

std::string_view outfitTypeName(OutfitType type) {
    for (auto& [value, name] : EnumNames<OutfitType>::values())
        if (value == type) return name;
    // A value that the table does not list gives an empty view.
    return {};
}

} // namespace limber

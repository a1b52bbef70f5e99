#pragma once
// A complete character look as an asset record (assets/characters/NAME.json):
// the piece template worn in each slot with the five colours of its outfit
// material, the skin material's ten colours and accessory texture, the eye
// material's four colours and five values, and the body-shape parameters of
// the OutfitSystem. Applied with OutfitSystem::LoadFromObject, captured with
// OutfitSystem::SaveToObject. See CharacterRecordFile.h for the file form.
#include "engine/render/Texture.h"
#include "game/character/BodyShape.h"
#include "game/character/OutfitType.h"

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace limber {

class OutfitSystem;
struct Template;
class Transform;

struct OufitParam {
    OutfitType type = OutfitType::Face;
    std::shared_ptr<const Template> outfit; // none empties the slot
    std::array<glm::vec4, 5> colors{};      // "_Color_1" .. "_Color_5"
};

class LUMO_CharacterObject {
public:
    static constexpr int skinColorCount = 10;
    static constexpr int eyeColorCount = 4;
    // Property names in the order of SkinColor and EyeColor.
    static const std::array<const char*, skinColorCount>& skinColorProperties();
    static const std::array<const char*, eyeColorCount>& eyeColorProperties();

    // The asset's name, for messages.
    std::string name;

    std::vector<glm::vec4> SkinColor;
    std::vector<glm::vec4> EyeColor;
    std::shared_ptr<const Texture> skinAccessory;
    LIMBER_BODY_SHAPE(LIMBER_BODY_SHAPE_MEMBER)
    float pupilSize = 0;
    float irisSize = 0;
    float outerIrisColorSharpness = 0;
    float innerIrisColorShapness = 0;
    glm::vec2 innerIrisColorOffset{0.f};

    void SaveCharacter(OutfitSystem& outfitSystem);
    void LoadCharacter(Transform& parent);
    std::vector<std::shared_ptr<const Template>> GetOutfitsList() const;
    // One pair per slot; a second entry for a slot is left out with a warning.
    std::map<OutfitType, std::shared_ptr<const Template>> GetOutfitsDictionary() const;

    // The pieces in the order they are applied (for the record's file and for editors).
    const std::vector<OufitParam>& outfitParams() const { return outfits; }
    void setOutfitParams(std::vector<OufitParam> params) { outfits = std::move(params); }

private:
    std::vector<OufitParam> outfits;
};

} // namespace limber

#pragma once
// Surface settings of a renderer, as named properties: colours and 4-vectors
// (one kind: a colour is a 4-vector), floats and textures. The renderer reads
// these names:
//   "_Color"       base colour; without it the character's "_SkinTone" (skin), "_Color_1"
//                  (outfit pieces) or "_ScleraColor" (eyes), in that order
//   "_MainTex"     base texture, multiplied by the base colour
//   "_Glossiness"  0..1 highlight sharpness and strength ("_Smoothness" also read)
//   "_EmissionColor" added unlit
// Zoned materials, drawn by their own properties (Mesh::zones picks a vertex's zone):
//   skin ("_SkinTone" present): "_SkinTone" lit towards "_SkinUnderTone" at the edges, a
//       "_FuzzColor" rim (alpha its strength); zone 1 "_BrowColor", 2 "_LashesColor", 3 lips,
//       4 and 5 the underwear top and bottom ("_UnderwearTopColor_Opacity",
//       "_UnderwearBottomColor_Opacity", alpha shows them), 6 the face, where the "_Accessory"
//       texture is drawn, its red, green and blue tinted "_Acc_Color_1" to "_Acc_Color_3"
//   eye ("_ScleraColor" present): the front pole of the texture's v holds a pupil
//       ("_PupilColor", "_PupilSize" of the iris) in an iris ("_IrisSize") shading from
//       "_InnerColor" (moved by "_InnerIrisColorOffset", "_InnerIrisColorShapness") to
//       "_OuterColor" ("_OuterIrisColorSharpness"), on "_ScleraColor"
//   outfit ("_Color_1" present, no "_Color"): zone k takes "_Color_" k + 1, for k 0..4; zone
//       k + 8 is the lining of zone k, the inside of cloth (a skirt's bell seen from below): the
//       same colour in shade, with no highlight and no rim light
// Other properties are kept for the game to read and write.
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace limber {

enum class MaterialShading { Plain, Skin, Eye, Outfit };

class Material {
public:
    explicit Material(std::string name = "Default_Material");
    // A copy has the same name and properties and an identity of its own.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); ++revision_; }

    glm::vec4 color() const { return getColor("_Color", glm::vec4(1.f)); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }

    bool hasProperty(std::string_view name) const;
    bool hasColor(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
    bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    bool hasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }

    glm::vec4 getColor(std::string_view name, glm::vec4 fallback = glm::vec4(0.f)) const;
    void setColor(std::string_view name, const glm::vec4& value);
    glm::vec4 getVector(std::string_view name, glm::vec4 fallback = glm::vec4(0.f)) const { return getColor(name, fallback); }
    void setVector(std::string_view name, const glm::vec4& value) { setColor(name, value); }
    float getFloat(std::string_view name, float fallback = 0.f) const;
    void setFloat(std::string_view name, float value);
    std::shared_ptr<const Texture> getTexture(std::string_view name) const;
    void setTexture(std::string_view name, std::shared_ptr<const Texture> texture);

    const std::map<std::string, glm::vec4, std::less<>>& colors() const { return vectors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& textures() const { return textures_; }

    // What the renderer draws with, resolved from the properties above.
    glm::vec4 baseColor() const;
    std::shared_ptr<const Texture> mainTexture() const { return getTexture("_MainTex"); }
    float glossiness() const;
    glm::vec4 emission() const { return getColor("_EmissionColor", glm::vec4(0.f)); }
    MaterialShading shading() const;

    std::uint64_t id() const { return id_; }
    // Changes with every property write, so a renderer can cache what it resolved.
    std::uint64_t revision() const { return revision_; }

private:
    std::string name_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

} // namespace limber

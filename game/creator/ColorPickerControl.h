#pragma once
// The creator's colour picker: a hue strip with a hue slider, a saturation and
// value square (SVImageControl), an output strip with the picked colour and a
// row of swatches, one per colour property of what is being edited: an outfit
// piece's outfit material, or the body's skin, accessory or eye material. Each
// of these has its own list of property names, its reference set. A pick
// writes the colour at once into the edited property, keeping the property's
// alpha, and into the current swatch.
//   {"type": "ColorPickerControl", "fields": {"hueImage": {"ref": "Picker/Hue"}, ...,
//       "OutfitReferneceIDs": ["_Color_1", "_Color_2", "_Color_3", "_Color_4", "_Color_5"]}}
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace limber {

class Image;
class Material;
class MeshRenderer;
class RawImage;
class Slider;
class Text;

class ColorPickerControl : public Component {
public:
    // The newest copy made, the creator's colour picker: claimed when it is made, before any
    // creation moment, so that the scene's other components find it whatever their order.
    static inline StaticInstance<ColorPickerControl> instance;
    ColorPickerControl() { instance.claimNewest(*this); }

    enum Set : int { OutfitSet = 0, SkinSet = 1, AccessorySet = 2, EyesSet = 3 };

    float currentHue = 0;
    float currentSat = 0;
    float currentVal = 0;

    // Editor-set.
    Ref<RawImage> hueImage;
    Ref<RawImage> satValImage;
    Ref<RawImage> outputImage;
    Ref<Slider> hueSlider;
    Ref<Text> objectName;
    std::vector<Ref<Image>> Swatches;
    // The frames behind the swatches: the chosen swatch's frame shows swatchMarkColor.
    std::vector<Ref<Image>> swatchFrames;
    glm::vec4 swatchFrameColor{0.8f, 0.82f, 0.88f, 1.f};
    glm::vec4 swatchMarkColor{0.12f, 0.36f, 0.78f, 1.f};
    std::vector<std::string> OutfitReferneceIDs;
    std::vector<std::string> SkinReferneceIDs;
    std::vector<std::string> AccessoryReferneceIDs;
    std::vector<std::string> EyesReferneceIDs;

    // What is edited: none until something is selected.
    Ref<MeshRenderer> colorObject;
    std::shared_ptr<Material> colorMaterial;
    int MaterialSlot = 0;

    void CreateHueImage();
    void CreateSVImage();
    void CreateOutputImage();
    void UpdateOutputImage();
    void SetSV(float S, float V);
    void SetHSV(float H, float S, float V);
    // Bound to the hue slider's change event.
    void UpdateSVImage();
    // Bound to the swatches, with the swatch's index.
    void ChangeSwatch(int value);
    void ChangeObject(Transform* ob);
    void SelectSkin(Transform* transform);
    void SelectEyes(Transform* transform);
    void SelectAcc(Transform* transform);
    void CopyColor(MeshRenderer* copyOutfit);
    // A piece's name for the player: "Outfit_Hat_TopHat(Clone)" is "Top hat".
    static std::string displayName(const std::string& objectName);
    // The name for the player of the piece `part` belongs to: the display name its
    // template gives it, else one made from the piece's object name.
    static std::string displayNameOf(const SceneObject& part);

    void onStart() override;

    const std::shared_ptr<Texture>& hueTextureObject() const { return hueTexture; }
    const std::shared_ptr<Texture>& svTextureObject() const { return svTexture; }
    const std::shared_ptr<Texture>& outputTextureObject() const { return outputTexture; }
    int swatch() const { return currentSwatch; }
    int activeSet() const { return ActiveReferneceSet; }

private:
    void fillSvPixels();
    void fillSwatches();
    void showOnSwatch(int index, const glm::vec4& color);
    glm::vec4 swatchColor(int index) const;
    // The property the current swatch edits in the active set; "" when none.
    const std::string& currentProperty() const;

    std::shared_ptr<Texture> hueTexture;
    std::shared_ptr<Texture> svTexture;
    std::shared_ptr<Texture> outputTexture;
    int currentSwatch = 0;
    int ActiveReferneceSet = 0;
    std::vector<std::vector<std::string>> ReferneceSet;
};

} // namespace limber

/*
 * Keeps a picked colour as hue, saturation and value, and writes it into one colour property of
 * one material. ChangeObject and the Select methods choose the renderer, its material slot and the
 * property set; ChangeSwatch chooses the property within that set and loads its colour. Later
 * picks go through UpdateOutputImage, which paints the output strip, the swatch and the material.
 * onStart must have made the textures and the property sets before a pick can reach a material.
 */
#include "game/creator/ColorPickerControl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/ColorHsv.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/MaterialRole.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitSystem.h"

#include <cctype>

namespace limber {

// The strings are the keys that scene data uses, the spelling "Refernece" included, so renaming
// one here cuts off the data written under it.
LIMBER_COMPONENT(ColorPickerControl) {
    type.field("currentHue", &ColorPickerControl::currentHue)
        .field("currentSat", &ColorPickerControl::currentSat)
        .field("currentVal", &ColorPickerControl::currentVal)
        .field("hueImage", &ColorPickerControl::hueImage)
        .field("satValImage", &ColorPickerControl::satValImage)
        .field("outputImage", &ColorPickerControl::outputImage)
        .field("hueSlider", &ColorPickerControl::hueSlider)
        .field("objectName", &ColorPickerControl::objectName)
        .field("Swatches", &ColorPickerControl::Swatches)
        .field("swatchFrames", &ColorPickerControl::swatchFrames)
        .field("swatchFrameColor", &ColorPickerControl::swatchFrameColor)
        .field("swatchMarkColor", &ColorPickerControl::swatchMarkColor)
        .field("OutfitReferneceIDs", &ColorPickerControl::OutfitReferneceIDs)
        .field("SkinReferneceIDs", &ColorPickerControl::SkinReferneceIDs)
        .field("AccessoryReferneceIDs", &ColorPickerControl::AccessoryReferneceIDs)
        .field("EyesReferneceIDs", &ColorPickerControl::EyesReferneceIDs)
        .operation("UpdateSVImage", &ColorPickerControl::UpdateSVImage)
        .operation("ChangeSwatch", &ColorPickerControl::ChangeSwatch);
}

namespace {
constexpr int stripHeight = 16;
constexpr int squareSize = 16;

std::string colorProperty(int k) { return "_Color_" + std::to_string(k); }

// An empty material slot counts as no outfit material; the null test comes first so that the role
// check gets a real material.
bool isOutfitMaterial(const Material* m, const MeshRenderer& owner) {
    return m && hasMaterialRole(m, "Outfit", owner.sceneObject().path());
}

// Removes every "(Clone)", since a copy of a copy can carry more than one.
std::string withoutClone(std::string name) {
    static const std::string clone = "(Clone)";
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    return name;
}
} // namespace

std::string ColorPickerControl::displayName(const std::string& objectName) {
    std::string name = withoutClone(objectName);
    // "Outfit_Top_TShirt": the piece is the last part.
    if (name.rfind("Outfit_", 0) == 0)
        if (auto last = name.rfind('_'); last != std::string::npos) name = name.substr(last + 1);
    // The loop below would leave this name as it is, because its S follows another capital and so
    // starts no new word.
    if (name == "TShirt") return "T-shirt";
    // "TopHat" reads "Top hat".
    std::string out;
    // A capital after a lower-case letter starts a new word and is lowered, while an underscore
    // just becomes a space: "LongCoat" gives "Long coat", but "Long_Coat" gives "Long Coat". The
    // casts to unsigned char are needed because the character functions are undefined for negative
    // values.
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        if (upper && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) {
            out += ' ';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c == '_' ? ' ' : c;
        }
    }
    return out;
}

// CreateHueImage comes before CreateSVImage, which fills the square from the hue reset there. All
// three values end at 0, so the picker starts on black.
void ColorPickerControl::onStart() {
    CreateHueImage();
    CreateSVImage();
    CreateOutputImage();
    UpdateOutputImage();
    // The order must match the Set enum, whose values index this list. Cleared first, so that a
    // second start would not append the sets twice.
    ReferneceSet.clear();
    ReferneceSet.push_back(OutfitReferneceIDs);
    ReferneceSet.push_back(SkinReferneceIDs);
    ReferneceSet.push_back(AccessoryReferneceIDs);
    ReferneceSet.push_back(EyesReferneceIDs);
}

// Row y of the 16 gets the hue y / 16, so the strip runs from 0 to 15/16 and does not repeat the
// red that hue 1 would give.
void ColorPickerControl::CreateHueImage() {
    hueTexture = std::make_shared<Texture>(1, stripHeight);
    hueTexture->name = "HueTexture";
    hueTexture->repeat = false;
    for (int y = 0; y < hueTexture->height(); ++y)
        hueTexture->setPixel(0, y, hsvToRgb(static_cast<float>(y) / static_cast<float>(hueTexture->height()), 1, 1));
    hueTexture->apply();
    currentHue = 0;
    if (RawImage* image = hueImage.get()) image->showTexture(hueTexture);
}

// Saturation grows with x and value with y, each as index / 16. The texture is refilled in place,
// so the image that shows it needs no new assignment.
void ColorPickerControl::fillSvPixels() {
    const float w = static_cast<float>(svTexture->width()), h = static_cast<float>(svTexture->height());
    for (int y = 0; y < svTexture->height(); ++y)
        for (int x = 0; x < svTexture->width(); ++x)
            svTexture->setPixel(x, y, hsvToRgb(currentHue, static_cast<float>(x) / w, static_cast<float>(y) / h));
    svTexture->apply();
}

void ColorPickerControl::CreateSVImage() {
    svTexture = std::make_shared<Texture>(squareSize, squareSize);
    svTexture->name = "SVTexture";
    svTexture->repeat = false;
    fillSvPixels();
    currentSat = 0;
    currentVal = 0;
    if (RawImage* image = satValImage.get()) image->showTexture(svTexture);
}

void ColorPickerControl::CreateOutputImage() {
    outputTexture = std::make_shared<Texture>(1, stripHeight);
    outputTexture->name = "OutputTexture";
    outputTexture->repeat = false;
    currentHue = 0;
    if (RawImage* image = outputImage.get()) image->showTexture(outputTexture);
}

// Looks up the current swatch in the active set. Both indexes are checked, since a set may have
// fewer names than there are swatches and the list is empty until onStart. The fallback is static
// because a reference to it is returned.
const std::string& ColorPickerControl::currentProperty() const {
    static const std::string none;
    if (ActiveReferneceSet < 0 || ActiveReferneceSet >= static_cast<int>(ReferneceSet.size())) return none;
    const auto& set = ReferneceSet[static_cast<size_t>(ActiveReferneceSet)];
    if (currentSwatch < 0 || currentSwatch >= static_cast<int>(set.size())) return none;
    return set[static_cast<size_t>(currentSwatch)];
}

void ColorPickerControl::showOnSwatch(int index, const glm::vec4& color) {
    if (index < 0 || index >= static_cast<int>(Swatches.size())) return;
    if (Image* swatch = Swatches[static_cast<size_t>(index)].get()) swatch->color = color;
}

glm::vec4 ColorPickerControl::swatchColor(int index) const {
    if (index < 0 || index >= static_cast<int>(Swatches.size())) return glm::vec4(0.f);
    const Image* swatch = Swatches[static_cast<size_t>(index)].get();
    return swatch ? swatch->color : glm::vec4(0.f);
}

// Paints the strip first, so the picked colour shows even with nothing selected. The swatch and
// the material follow only with a live colorObject, and the material is reached through that
// renderer's slot, not through colorMaterial.
void ColorPickerControl::UpdateOutputImage() {
    if (!outputTexture) return; // before the first frame there is nothing to show it on
    glm::vec4 c = hsvToRgb(currentHue, currentSat, currentVal);
    for (int y = 0; y < outputTexture->height(); ++y) outputTexture->setPixel(0, y, c);
    outputTexture->apply();
    MeshRenderer* renderer = colorObject.get();
    if (!renderer) return;
    showOnSwatch(currentSwatch, c);
    const auto& materials = renderer->materials();
    if (MaterialSlot < 0 || MaterialSlot >= static_cast<int>(materials.size()) || !materials[static_cast<size_t>(MaterialSlot)]) return;
    const std::string& property = currentProperty();
    if (property.empty()) return; // a swatch this set does not use
    Material& m = *materials[static_cast<size_t>(MaterialSlot)];
    // Only the colour is picked, so the alpha is read back from the property and written again
    // unchanged.
    m.setColor(property, glm::vec4(c.r, c.g, c.b, m.getColor(property).a));
}

void ColorPickerControl::SetSV(float S, float V) {
    currentSat = S;
    currentVal = V;
    UpdateOutputImage();
}

void ColorPickerControl::SetHSV(float H, float S, float V) {
    currentHue = H;
    currentSat = S;
    currentVal = V;
    UpdateOutputImage();
}

// Takes the hue from the slider when there is one, otherwise keeps currentHue. The square has to
// be refilled on each hue change because its pixels have the hue baked in.
void ColorPickerControl::UpdateSVImage() {
    if (Slider* slider = hueSlider.get()) currentHue = slider->value();
    if (!svTexture) return;
    fillSvPixels();
    UpdateOutputImage();
}

// Loads the swatch's own colour into the picker, so choosing a swatch continues from what it
// shows. UpdateSVImage at the end reads the hue back from the slider, which is why the slider is
// moved first: left at its old place, it would bring the previous hue back and write it into the
// new swatch.
void ColorPickerControl::ChangeSwatch(int value) {
    currentSwatch = value;
    for (size_t i = 0; i < swatchFrames.size(); ++i)
        if (Image* frame = swatchFrames[i].get()) frame->color = static_cast<int>(i) == value ? swatchMarkColor : swatchFrameColor;
    glm::vec3 hsv = rgbToHsv(swatchColor(value));
    // Without the slider's own notification: it would write the old saturation
    // and value into the newly chosen swatch before they are taken over below.
    if (Slider* slider = hueSlider.get()) slider->setValueWithoutNotify(hsv.x);
    currentHue = hsv.x;
    currentSat = hsv.y;
    currentVal = hsv.z;
    UpdateOutputImage();
    UpdateSVImage();
}

// Shows the selected material's colours on the swatches. With a set of two names and five
// swatches, the last three turn fully transparent, as do all of them when there is no material.
void ColorPickerControl::fillSwatches() {
    const std::vector<std::string>* set = ActiveReferneceSet >= 0 && ActiveReferneceSet < static_cast<int>(ReferneceSet.size())
                                              ? &ReferneceSet[static_cast<size_t>(ActiveReferneceSet)]
                                              : nullptr;
    for (size_t i = 0; i < Swatches.size(); ++i) {
        const std::string* p = set && i < set->size() ? &(*set)[i] : nullptr;
        showOnSwatch(static_cast<int>(i), p && !p->empty() && colorMaterial ? colorMaterial->getColor(*p) : glm::vec4(0.f));
    }
}

// Selects an outfit piece by its first renderer, and in that renderer the first slot holding an
// outfit material. A null object or one without renderers leaves the earlier selection as it was.
void ColorPickerControl::ChangeObject(Transform* ob) {
    if (!ob) return;
    std::vector<MeshRenderer*> rs = ob->sceneObject().getComponentsInChildren<MeshRenderer>(true);
    if (rs.empty()) return;
    colorObject = Ref<MeshRenderer>(rs[0]);
    ActiveReferneceSet = OutfitSet;
    // Emptied before the search, so that a null afterwards means this piece has no outfit
    // material, not that the last piece's material is still held.
    colorMaterial.reset();
    const auto& own = rs[0]->materials();
    for (size_t slot = 0; slot < own.size(); ++slot) {
        if (!isOutfitMaterial(own[slot].get(), *rs[0])) continue;
        colorMaterial = own[slot];
        MaterialSlot = static_cast<int>(slot);
        // Every renderer of the piece shows the edited materials.
        for (size_t i = 1; i < rs.size(); ++i) rs[i]->setMaterials(own);
        break;
    }
    if (!colorMaterial) {
        // Dropping the renderer makes UpdateOutputImage stop before the swatches and materials, so
        // later picks change no piece.
        colorObject = Ref<MeshRenderer>();
        for (size_t i = 0; i < Swatches.size(); ++i) showOnSwatch(static_cast<int>(i), glm::vec4(0.f));
        return;
    }
    for (size_t i = 0; i < Swatches.size(); ++i)
        showOnSwatch(static_cast<int>(i), colorMaterial->getColor(colorProperty(static_cast<int>(i) + 1)));
    // Must come after the swatches are filled: it writes the first swatch's colour into the piece,
    // and a stale swatch would paint it with the previous piece's colour.
    ChangeSwatch(0);
    // The piece the player chose, by its name for people (its part, such as a cap's "Tube", means nothing to them).
    if (Text* label = objectName.get()) label->text = displayNameOf(rs[0]->sceneObject());
}

// Climbs from the part to the nearest object that has an Outfit or a name starting with "Outfit_".
// A part "Tube" below "Outfit_Hat_Cap(Clone)", with no display name given, becomes "Cap". If no
// such ancestor exists, the part's own name is used.
std::string ColorPickerControl::displayNameOf(const SceneObject& part) {
    const SceneObject* piece = &part;
    for (const Transform* t = &part.transform(); t; t = t->parent()) {
        if (const Outfit* outfit = t->sceneObject().getComponent<Outfit>()) {
            if (!outfit->displayName.empty()) return outfit->displayName;
            piece = &t->sceneObject();
            break;
        }
        if (t->sceneObject().name().rfind("Outfit_", 0) == 0) {
            piece = &t->sceneObject();
            break;
        }
    }
    return displayName(piece->name());
}

namespace {
// A result that is not null has a body, so the Select methods use CharacterBody without testing it
// again. Otherwise a warning names the operation and they return with the earlier selection
// untouched.
OutfitSystem* systemOn(Transform* t, const char* operation) {
    OutfitSystem* sys = t ? t->sceneObject().getComponent<OutfitSystem>() : nullptr;
    if (!sys || !sys->CharacterBody) {
        Log::warning(std::string("ColorPickerControl.") + operation + ": " +
                     (t ? t->sceneObject().path() : std::string("nothing")) + " is no character with a body");
        return nullptr;
    }
    return sys;
}
} // namespace

// Picks go into slot 0 of the body, under the names of the skin set. The set is made active before
// fillSwatches, which reads its names through it.
void ColorPickerControl::SelectSkin(Transform* t) {
    OutfitSystem* sys = systemOn(t, "SelectSkin");
    if (!sys) return;
    colorObject = Ref<MeshRenderer>(sys->CharacterBody.get());
    colorMaterial = sys->CharacterMaterial;
    MaterialSlot = 0;
    ActiveReferneceSet = SkinSet;
    fillSwatches();
    const auto& own = sys->CharacterBody->materials();
    if (!own.empty()) sys->SetSkin(own[0], false);
}

// Edits the same body slot as SelectSkin; only the active set differs, and with it the properties
// that the swatches show and change.
void ColorPickerControl::SelectAcc(Transform* t) {
    OutfitSystem* sys = systemOn(t, "SelectAcc");
    if (!sys) return;
    colorObject = Ref<MeshRenderer>(sys->CharacterBody.get());
    colorMaterial = sys->CharacterMaterial;
    MaterialSlot = 0;
    ActiveReferneceSet = AccessorySet;
    fillSwatches();
    const auto& own = sys->CharacterBody->materials();
    if (!own.empty()) sys->SetSkin(own[0], false);
}

void ColorPickerControl::SelectEyes(Transform* t) {
    OutfitSystem* sys = systemOn(t, "SelectEyes");
    if (!sys) return;
    const auto& own = sys->CharacterBody->materials();
    // The eyes are the body's second material. Checked before any member changes, so a body
    // without one leaves the current selection working.
    if (own.size() < 2) {
        Log::warning("ColorPickerControl.SelectEyes: the body of " + t->sceneObject().path() + " has no eye material");
        return;
    }
    colorObject = Ref<MeshRenderer>(sys->CharacterBody.get());
    colorMaterial = own[1];
    MaterialSlot = 1;
    ActiveReferneceSet = EyesSet;
    sys->SetEyes(own[1]);
    fillSwatches();
}

// Gives another renderer the five colours _Color_1 to _Color_5 of the material being edited. Every
// slot there must hold an outfit material; among several, the last receives the colours. The
// selection itself does not change.
void ColorPickerControl::CopyColor(MeshRenderer* copyOutfit) {
    if (!copyOutfit) return;
    std::shared_ptr<Material> source = colorMaterial;
    const auto& own = copyOutfit->materials();
    if (own.empty()) {
        Log::warning("ColorPickerControl.CopyColor: " + copyOutfit->sceneObject().path() + " has no materials to copy onto");
        return;
    }
    if (!source) return; // nothing is being edited: nothing to copy
    Material* target = nullptr;
    for (const auto& m : own) {
        if (!isOutfitMaterial(m.get(), *copyOutfit)) return; // a piece that shows skin takes no outfit colours
        target = m.get();
    }
    // The picker's MaterialSlot keeps pointing at the piece it edits: moving it to
    // the target's slot would send later picks into another material of that piece.
    for (int k = 1; k <= 5; ++k) target->setColor(colorProperty(k), source->getColor(colorProperty(k)));
}

} // namespace limber

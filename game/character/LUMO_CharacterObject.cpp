/*
 * Copies a complete look between a dressed OutfitSystem and a record. Saving matches the worn
 * pieces to templates by object name, then collects slots, colours, body shape and the body's skin
 * and eye materials. Loading clears the system and applies the same data in the order pieces,
 * shape, skin, eyes. Both directions go through the same property name tables, so a position in a
 * colour list means the same shader property when read and when written.
 */
#include "game/character/LUMO_CharacterObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "game/character/MaterialRole.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitSystem.h"

#include <unordered_map>

namespace limber {

namespace {

// Position k here belongs to OufitParam::colors[k], in both saving and loading.
const std::array<const char*, 5> outfitColorProperties = {"_Color_1", "_Color_2", "_Color_3", "_Color_4", "_Color_5"};

// Null when Outfit is not registered, so callers check the result before using it.
const ComponentType* outfitType() { return ComponentRegistry::instance().find(typeid(Outfit)); }

// The slot an outfit template's root piece declares ("Type" of its Outfit).
OutfitType templateSlot(const Template& templ) {
    // A template without a readable slot on its root stays at Face, the same default as
    // Outfit::Type.
    OutfitType slot = OutfitType::Face;
    const ComponentType* outfit = outfitType();
    for (const ComponentDescription& c : templ.root.components) {
        if (!c.type || !outfit || !c.type->isA(*outfit) || !c.fields.contains("Type")) continue;
        // Only a slot value is read, so the context is given no asset library.
        LoadContext ctx(templ.file, nullptr);
        readField(slot, c.fields["Type"], ctx);
        break;
    }
    return slot;
}

// Removes each occurrence, not just the last: "Hat(Clone)(Clone)" becomes "Hat". The search
// restarts from the beginning after every erase and ends when nothing is found.
std::string withoutClone(std::string name) {
    static const std::string clone = "(Clone)";
    for (size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    return name;
}

} // namespace

// The order is part of the record's meaning: SkinColor[2] is "_BrowColor". Reordering the names
// would put the colours of existing records on the wrong properties.
const std::array<const char*, LUMO_CharacterObject::skinColorCount>& LUMO_CharacterObject::skinColorProperties() {
    static const std::array<const char*, skinColorCount> names = {
        "_SkinTone",    "_SkinUnderTone", "_BrowColor", "_LashesColor", "_FuzzColor", "_UnderwearBottomColor_Opacity",
        "_UnderwearTopColor_Opacity", "_Acc_Color_1", "_Acc_Color_2", "_Acc_Color_3"};
    return names;
}

// As with the skin, the position ties EyeColor to a property, so EyeColor[3] is "_ScleraColor".
const std::array<const char*, LUMO_CharacterObject::eyeColorCount>& LUMO_CharacterObject::eyeColorProperties() {
    static const std::array<const char*, eyeColorCount> names = {"_InnerColor", "_OuterColor", "_PupilColor", "_ScleraColor"};
    return names;
}

// Replaces the record's pieces, shape and colours with what the system wears now. Worn pieces keep
// no link to their template here, so the name is the only way back to it.
void LUMO_CharacterObject::SaveCharacter(OutfitSystem& system) {
    std::vector<Ref<SceneObject>> snapshot;
    for (const OutfitEntry& e : system.Outfits) snapshot.push_back(e.piece);

    // Copies carry their template's root name, so that is the key.
    std::unordered_map<std::string, std::shared_ptr<const Template>> byName;
    if (const ComponentType* outfit = outfitType())
        for (auto& templ : system.runtime().assets().templatesWith(*outfit)) {
            // emplace leaves an existing entry alone, so the first template with a given name wins
            // and later ones only cause the warning.
            auto [it, added] = byName.emplace(templ->root.name, templ);
            if (!added)
                Log::warning("Outfit templates \"" + it->second->file + "\" and \"" + templ->file + "\" are both named \"" +
                             templ->root.name + "\"; saving uses the first");
        }

    std::vector<std::shared_ptr<const Template>> templates;
    for (const auto& piece : snapshot) {
        // A reference may be empty or its piece already on the way out; neither belongs in the
        // record.
        if (!piece || piece->isBeingDestroyed()) continue;
        auto it = byName.find(withoutClone(piece->name()));
        if (it == byName.end()) {
            Log::warning("Worn piece \"" + piece->path() + "\" matches no outfit template; it is left out of the record \"" +
                         name + "\"");
            continue;
        }
        templates.push_back(it->second);
    }

    // The old list is dropped only now; the chosen templates are held by shared pointers of their
    // own, so clearing it cannot release them.
    outfits = {};
    for (const auto& templ : templates) {
        OutfitType slot = templateSlot(*templ);
        // Colours come from the live piece the system reports for this slot, not from the
        // template. When there is no such piece, renderer or outfit material, the entry is still
        // kept, with its zero colours.
        Transform* live = system.GetOutfit(slot);
        OufitParam& param = outfits.emplace_back();
        param.outfit = templ;
        param.type = slot;
        if (!live) continue;
        MeshRenderer* r = live->sceneObject().getComponentInChildren<MeshRenderer>(true);
        if (!r) continue;
        const Material* outfitMaterial = nullptr;
        // There is no early exit, so the last material with the Outfit role supplies the five
        // colours. Only one renderer is examined here, whereas loading paints the matching
        // materials of all the renderers it finds.
        for (const auto& m : r->materials())
            if (hasMaterialRole(m.get(), "Outfit", live->sceneObject().path())) outfitMaterial = m.get();
        if (!outfitMaterial) continue;
        for (size_t k = 0; k < outfitColorProperties.size(); ++k) param.colors[k] = outfitMaterial->getColor(outfitColorProperties[k]);
    }

// The body-shape list calls this macro once per parameter, and the same list declares the record's
// members. A parameter added to the list is therefore saved, and loaded below, without further
// code here.
#define LIMBER_COPY_FROM_SYSTEM(type, name, initial, setter) name = system.name;
    LIMBER_BODY_SHAPE(LIMBER_COPY_FROM_SYSTEM)
#undef LIMBER_COPY_FROM_SYSTEM

    SkinnedMeshRenderer* body = system.GetCharacterBody();
    SkinColor = {};
    EyeColor = {};
    if (!body) {
        Log::warning("OutfitSystem on \"" + system.sceneObject().path() + "\" has no body; the record \"" + name +
                     "\" keeps no skin or eye values");
        // Full-length zero lists satisfy the size checks in LoadCharacter, which would otherwise
        // refuse them as too short.
        SkinColor.assign(skinColorCount, glm::vec4(0.f));
        EyeColor.assign(eyeColorCount, glm::vec4(0.f));
        return;
    }
    // Slot 0 of the body holds the skin and slot 1 the eyes. A missing material yields zero
    // colours, so both lists still reach their full length.
    const auto& own = body->materials();
    const Material* skin = own.empty() ? nullptr : own[0].get();
    for (const char* p : skinColorProperties()) SkinColor.push_back(skin ? skin->getColor(p) : glm::vec4(0.f));
    skinAccessory = skin ? skin->getTexture("_Accessory") : nullptr;
    const Material* eye = own.size() > 1 ? own[1].get() : nullptr;
    for (const char* p : eyeColorProperties()) EyeColor.push_back(eye ? eye->getColor(p) : glm::vec4(0.f));
    if (!eye) return;
    pupilSize = eye->getFloat("_PupilSize");
    irisSize = eye->getFloat("_IrisSize");
    outerIrisColorSharpness = eye->getFloat("_OuterIrisColorSharpness");
    innerIrisColorShapness = eye->getFloat("_InnerIrisColorShapness");
    glm::vec4 offset = eye->getVector("_InnerIrisColorOffset");
    // Only x and y carry the offset; loading fills z and w with 0.
    innerIrisColorOffset = {offset.x, offset.y};
}

// Dresses the character whose object holds the OutfitSystem; the component must sit on that object
// itself. A missing part stops or skips only the steps that depend on it, and what was applied
// before stays.
void LUMO_CharacterObject::LoadCharacter(Transform& parent) {
    SceneObject& owner = parent.sceneObject();
    OutfitSystem* system = owner.getComponent<OutfitSystem>();
    if (!system) {
        Log::warning("Character record \"" + name + "\": \"" + owner.path() + "\" has no OutfitSystem; nothing is loaded");
        return;
    }
    system->RemoveAllOutfits();

    for (const OufitParam& param : outfits) {
        // An entry without a template is an instruction to empty its slot, not a gap to be
        // ignored.
        if (!param.outfit) {
            system->RemoveOutfit(param.type, true);
            continue;
        }
        // The copy is created beneath the owner because its Outfit looks for the OutfitSystem
        // among its parents.
        SceneObject* copy = owner.runtime().instantiate(*param.outfit, &owner);
        if (!copy) continue;
        for (MeshRenderer* r : copy->getComponentsInChildren<MeshRenderer>(true))
            for (const auto& m : r->materials())
                if (hasMaterialRole(m.get(), "Outfit", copy->path()))
                    for (size_t k = 0; k < outfitColorProperties.size(); ++k) m->setColor(outfitColorProperties[k], param.colors[k]);
    }

// Values pass through the system's setters rather than straight into its fields.
#define LIMBER_APPLY_TO_SYSTEM(type, name, initial, setter) system->setter(name);
    LIMBER_BODY_SHAPE(LIMBER_APPLY_TO_SYSTEM)
#undef LIMBER_APPLY_TO_SYSTEM

    SkinnedMeshRenderer* body = system->GetCharacterBody();
    if (!body) return;
    // Too short a list leaves the skin untouched as a whole: 9 colours are refused, while of 12
    // the first 10 are used. The eyes are still tried afterwards.
    if (SkinColor.size() < skinColorCount) {
        Log::warning("Character record \"" + name + "\" has " + std::to_string(SkinColor.size()) + " skin colours, " +
                     std::to_string(skinColorCount) + " are needed; the skin is left as it was");
    } else {
        auto m = body->material();
        for (int i = 0; i < skinColorCount; ++i) m->setColor(skinColorProperties()[static_cast<size_t>(i)], SkinColor[static_cast<size_t>(i)]);
        m->setTexture("_Accessory", skinAccessory);
        system->SetSkin(m, false);
    }
    if (EyeColor.size() < eyeColorCount) {
        Log::warning("Character record \"" + name + "\" has " + std::to_string(EyeColor.size()) + " eye colours, " +
                     std::to_string(eyeColorCount) + " are needed; the eyes are left as they were");
        return;
    }
    const auto& own = body->materials();
    if (own.size() < 2) {
        Log::warning("The body of \"" + owner.path() + "\" has no eye material in slot 1; the eyes of \"" + name +
                     "\" are not applied");
        return;
    }
    // Copying the shared pointer keeps the material alive even if the body's material list changes
    // during SetEyes, since `own` is only a reference to that list.
    std::shared_ptr<Material> e = own[1];
    for (int i = 0; i < eyeColorCount; ++i) e->setColor(eyeColorProperties()[static_cast<size_t>(i)], EyeColor[static_cast<size_t>(i)]);
    e->setFloat("_PupilSize", pupilSize);
    e->setFloat("_IrisSize", irisSize);
    e->setFloat("_OuterIrisColorSharpness", outerIrisColorSharpness);
    e->setFloat("_InnerIrisColorShapness", innerIrisColorShapness);
    e->setVector("_InnerIrisColorOffset", {innerIrisColorOffset.x, innerIrisColorOffset.y, 0.f, 0.f});
    system->SetEyes(e);
    system->SetEyesTransforms();
}

// Keeps the order of application. Repeated slots stay in, and an entry that empties its slot
// appears as a null pointer.
std::vector<std::shared_ptr<const Template>> LUMO_CharacterObject::GetOutfitsList() const {
    std::vector<std::shared_ptr<const Template>> out;
    out.reserve(outfits.size());
    for (const OufitParam& p : outfits) out.push_back(p.outfit);
    return out;
}

std::map<OutfitType, std::shared_ptr<const Template>> LUMO_CharacterObject::GetOutfitsDictionary() const {
    std::map<OutfitType, std::shared_ptr<const Template>> out;
    // With two entries for Hat, the map keeps the first template, even when that one is null.
    for (const OufitParam& p : outfits)
        if (!out.emplace(p.type, p.outfit).second)
            Log::warning("Character record \"" + name + "\" lists the slot " + std::string(outfitTypeName(p.type)) +
                         " twice; the first entry is kept");
    return out;
}

} // namespace limber

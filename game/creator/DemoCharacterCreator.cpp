/*
 * Runs the creator screen: templates are sorted into categories on creation and the kept look is
 * loaded on start. Piece buttons go through step, which picks the next template, instantiates it
 * under the character and hands the copy to the colour picker; preset buttons pass a skin, eye or
 * accessory preset to the character instead. A piece's colours are noted before it is replaced and
 * painted onto a later copy of the same template. Pausing, quitting and going back write the look
 * into one record held here and then to its file.
 */
#include "game/creator/DemoCharacterCreator.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureCodec.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/settings/DurableFile.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/CreatorLook.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitSystem.h"
#include "game/creator/CharacterSpinner.h"
#include "game/creator/ColorPickerControl.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace limber {

// The registered members are private. The class names this struct a friend, so the pointers to
// them can be formed here and the component block below only has to call add.
struct CreatorFields {
    static void add(TypeBuilder<DemoCharacterCreator>& type) {
        type.field("character", &DemoCharacterCreator::character)
            .field("colorPickerControl", &DemoCharacterCreator::colorPickerControl)
            .field("skinPresets", &DemoCharacterCreator::skinPresets)
            .field("eyesPresets", &DemoCharacterCreator::eyesPresets)
            .field("accessories", &DemoCharacterCreator::accessories)
            .field("Spinner", &DemoCharacterCreator::Spinner);
    }
};

LIMBER_COMPONENT(DemoCharacterCreator) {
    CreatorFields::add(type);
    // SetColorPickerObject is overloaded, so its address needs the cast to choose the version that
    // takes a slot name, which is the form a button can supply.
    type.operation("IndexUp", &DemoCharacterCreator::IndexUp)
        .operation("IndexDown", &DemoCharacterCreator::IndexDown)
        .operation("IndexUpSkin", &DemoCharacterCreator::IndexUpSkin)
        .operation("IndexDownSkin", &DemoCharacterCreator::IndexDownSkin)
        .operation("IndexUpEyes", &DemoCharacterCreator::IndexUpEyes)
        .operation("IndexDownEyes", &DemoCharacterCreator::IndexDownEyes)
        .operation("IndexUpAcc", &DemoCharacterCreator::IndexUpAcc)
        .operation("IndexDownAcc", &DemoCharacterCreator::IndexDownAcc)
        .operation("SelectSkin", &DemoCharacterCreator::SelectSkin)
        .operation("SelectEyes", &DemoCharacterCreator::SelectEyes)
        .operation("SelectAcc", &DemoCharacterCreator::SelectAcc)
        .operation("SetColorPickerObject",
                   static_cast<void (DemoCharacterCreator::*)(const std::string&)>(&DemoCharacterCreator::SetColorPickerObject))
        .operation("ToggleTop", &DemoCharacterCreator::ToggleTop)
        .operation("ToggleBot", &DemoCharacterCreator::ToggleBot)
        .operation("CopyColor", &DemoCharacterCreator::CopyColor)
        .operation("SaveCharacter", &DemoCharacterCreator::SaveCharacter)
        .operation("LoadCharacter", &DemoCharacterCreator::LoadCharacter)
        .operation("OnBackButton", &DemoCharacterCreator::OnBackButton);
}

namespace {
const char* const who = "DemoCharacterCreator: ";

// The second "_" piece of a template's name; "" when it has none.
std::string categoryOf(const std::string& name) {
    // For "Outfit_Top_Hoodie" the underscores are at 6 and 10, so three characters from 7 on are
    // taken: "Top". With a single underscore, as in "Outfit_Top", everything after it is the
    // category.
    auto first = name.find('_');
    if (first == std::string::npos) return {};
    auto second = name.find('_', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// The match is exact, including case. An empty result tells the caller that the text is no slot,
// which step accepts for a category while the colour methods log it and stop.
std::optional<OutfitType> slotNamed(const std::string& name) {
    for (auto& [value, text] : EnumNames<OutfitType>::values())
        if (name == text) return value;
    return std::nullopt;
}

// A copy, so that picks on the skin or eyes never repaint the preset itself.
std::shared_ptr<Material> copyOf(const std::shared_ptr<Material>& preset) {
    return preset ? std::make_shared<Material>(*preset) : nullptr;
}
} // namespace

void DemoCharacterCreator::onCreate() {
    // Both lists are emptied first, so running this again does not enter a template twice.
    outfits.clear();
    _outfits.clear();
    // If the Outfit type is not registered, no templates are gathered and step answers every press
    // with its warning.
    if (const ComponentType* outfitType = ComponentRegistry::instance().find(typeid(Outfit)))
        _outfits = runtime().assets().templatesWith(*outfitType);
    for (const auto& templ : _outfits) {
        std::string c = categoryOf(templ->name);
        auto it = outfits.find(c);
        if (it != outfits.end()) {
            it->second.push_back(templ);
        } else {
            // A category gets its index together with its first template, so a listed category has
            // at least one template and starts at position 0.
            indexes[c] = 0;
            outfits[c] = {templ};
        }
    }
}

void DemoCharacterCreator::onStart() { LoadCharacter(); }

void DemoCharacterCreator::onApplicationQuit() { SaveCharacter(); }

void DemoCharacterCreator::onApplicationPause(bool paused) {
    // A phone may never come back from the background: keep the look now.
    if (paused) SaveCharacter();
}

int DemoCharacterCreator::index(const std::string& catagory) const {
    // Looks up with find rather than the subscript operator, which would add the unknown category
    // to the map; -1 stands for a category without templates.
    auto it = indexes.find(catagory);
    return it == indexes.end() ? -1 : it->second;
}

std::vector<std::string> DemoCharacterCreator::categories() const {
    std::vector<std::string> out;
    // The map is ordered by key, so the categories come out sorted by name, not in the order the
    // templates were found.
    for (auto& [c, list] : outfits) out.push_back(c);
    return out;
}

// Moves one category on by one template and dresses the character in it. The wrap below handles a
// single step past either end, so by is expected to be 1 or -1, as IndexUp and IndexDown pass it.
void DemoCharacterCreator::step(const std::string& catagory, int by) {
    auto it = outfits.find(catagory);
    if (it == outfits.end() || it->second.empty()) {
        Log::warning(std::string(who) + "there are no outfit templates in the category \"" + catagory + "\"");
        return;
    }
    OutfitSystem* sys = character.get();
    if (!sys) {
        Log::warning(std::string(who) + "there is no character to dress");
        return;
    }
    int count = static_cast<int>(it->second.size());
    // A reference into the map: both the search for the worn piece and the step itself change the
    // stored index, which is what the next press goes on from.
    int& i = indexes[catagory];
    // The first step of a category in this visit starts from what the character wears (its
    // record's piece), so that the first press shows another piece; wearing nothing is the
    // category's empty step. Later steps go on from the last (a piece put on in this frame
    // is not worn yet).
    if (std::optional<OutfitType> slot = slotNamed(catagory); slot && synced_.insert(catagory).second) {
        // Reached once per category until LoadCharacter clears synced_. A category that is not a
        // slot name never gets here and simply goes on from its stored index.
        const Transform* worn = sys->GetOutfit(*slot);
        std::string name = worn ? worn->sceneObject().name() : std::string();
        // An instance may carry "(Clone)" after its template's name; without cutting it off, the
        // comparison with the template names below would find nothing.
        if (const auto clone = name.rfind("(Clone)"); clone != std::string::npos) name.erase(clone);
        for (int j = 0; j < count; ++j) {
            const Template& t = *it->second[static_cast<size_t>(j)];
            // The suffix "_Remove" is 7 characters long and marks the template that stands for
            // wearing nothing; the name must be longer than the suffix itself.
            const bool empty = t.name.size() > 7 && t.name.compare(t.name.size() - 7, 7, "_Remove") == 0;
            // A worn piece is matched by its full template name, an empty slot by the first
            // "_Remove" template. If neither is found, the index stays as it was.
            if (worn ? t.name == name : empty) {
                i = j;
                break;
            }
        }
    }
    // The piece being left is read before its replacement is instantiated, so that its colours can
    // come back when the player returns to it.
    if (std::optional<OutfitType> slot = slotNamed(catagory)) keepColours(sys->GetOutfit(*slot));
    i += by;
    // With 3 templates, going up from 2 gives 3 and wraps to 0; going down from 0 gives -1 and
    // wraps to 2.
    if (by > 0 && i >= count) i = 0;
    if (by < 0 && i < 0) i = count - 1;
    const Template& chosen = *it->second[static_cast<size_t>(i)];
    SceneObject* copy = runtime().instantiate(chosen, &sys->sceneObject());
    // The index has already moved by now, so after a failed copy the next press tries the
    // following template rather than the same one again.
    if (!copy) return;
    // The kept colours go on before the picker is pointed at the copy, so that the picker meets
    // the player's colours and not the template's.
    restoreColours(*copy, chosen.name);
    if (ColorPickerControl* picker = colorPickerControl.get()) picker->ChangeObject(&copy->transform());
}

namespace {
constexpr int outfitColours = 5; // "_Color_1" to "_Color_5"

// Gives an instance the same key as its template: "Outfit_Top_Hoodie(Clone)" becomes
// "Outfit_Top_Hoodie", the name under which restoreColours looks the colours up. A name without
// the suffix is returned unchanged.
std::string templateOf(std::string name) {
    if (const auto clone = name.rfind("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}
} // namespace

void DemoCharacterCreator::keepColours(const Transform* piece) {
    if (!piece) return;
    MeshRenderer* r = piece->sceneObject().getComponentInChildren<MeshRenderer>(true);
    if (!r) return;
    std::vector<std::map<std::string, glm::vec4>> colours;
    for (const auto& m : r->materials()) {
        // An entry is added even for a missing material, so that positions in this list stay equal
        // to the renderer's material positions, which restoreColours relies on.
        auto& slot = colours.emplace_back();
        if (!m) continue;
        // Properties the material lacks are left out, so a piece with two colours keeps only
        // "_Color_1" and "_Color_2".
        for (int k = 1; k <= outfitColours; ++k)
            if (const std::string p = "_Color_" + std::to_string(k); m->hasColor(p)) slot[p] = m->getColor(p);
    }
    // Replaces what was kept for this template before, so the colours the piece had when it was
    // last left are the ones that return.
    kept_[templateOf(piece->sceneObject().name())] = std::move(colours);
}

void DemoCharacterCreator::restoreColours(SceneObject& copy, const std::string& templateName) {
    auto kept = kept_.find(templateName);
    // A template that has not been left during this visit has no entry, and its copy keeps the
    // colours it came with.
    if (kept == kept_.end()) return;
    MeshRenderer* r = copy.getComponentInChildren<MeshRenderer>(true);
    if (!r) return;
    const auto& own = r->materials();
    // Stops at the shorter of the two lists, so a copy with more or fewer materials than the piece
    // that was kept is painted only where both have a position.
    for (size_t slot = 0; slot < own.size() && slot < kept->second.size(); ++slot)
        if (own[slot])
            for (const auto& [property, colour] : kept->second[slot])
                if (own[slot]->hasColor(property)) own[slot]->setColor(property, colour);
}

void DemoCharacterCreator::IndexUp(const std::string& catagory) { step(catagory, 1); }
void DemoCharacterCreator::IndexDown(const std::string& catagory) { step(catagory, -1); }

// Must pass before a preset index is moved: with an empty list, the wrap in the steppers would
// still leave an index that points at no element. An empty list is reported ahead of a missing
// character.
bool DemoCharacterCreator::presetsReady(size_t count, const char* what) const {
    if (count == 0) {
        Log::warning(std::string(who) + "there are no " + what + " presets");
        return false;
    }
    if (!character) {
        Log::warning(std::string(who) + "there is no character to dress");
        return false;
    }
    return true;
}

void DemoCharacterCreator::IndexUpSkin() {
    if (!presetsReady(skinPresets.size(), "skin")) return;
    // The index starts at 0 and moves before it is used, so with 4 presets the first press shows
    // preset 1, and a press on 3 wraps to 0.
    if (++skinIndex >= static_cast<int>(skinPresets.size())) skinIndex = 0;
    character->SetSkin(copyOf(skinPresets[static_cast<size_t>(skinIndex)]), false);
}

void DemoCharacterCreator::IndexDownSkin() {
    if (!presetsReady(skinPresets.size(), "skin")) return;
    // Mirrors the step up: from 0 it goes to -1 and wraps to the last preset, so every skin is
    // reached in both directions.
    if (--skinIndex < 0) skinIndex = static_cast<int>(skinPresets.size()) - 1;
    character->SetSkin(copyOf(skinPresets[static_cast<size_t>(skinIndex)]), false);
}

void DemoCharacterCreator::IndexUpEyes() {
    if (!presetsReady(eyesPresets.size(), "eye")) return;
    if (++eyesIndex >= static_cast<int>(eyesPresets.size())) eyesIndex = 0;
    character->SetEyes(copyOf(eyesPresets[static_cast<size_t>(eyesIndex)]));
}

// Eyes and accessories wrap at 0 already on the way down, so their first
// preset is reached only by stepping up.
void DemoCharacterCreator::IndexDownEyes() {
    if (!presetsReady(eyesPresets.size(), "eye")) return;
    // With 5 presets, 2 goes to 1, but 1 goes to 0 and becomes 4. A list of one still gives index
    // 0.
    if (--eyesIndex <= 0) eyesIndex = static_cast<int>(eyesPresets.size()) - 1;
    character->SetEyes(copyOf(eyesPresets[static_cast<size_t>(eyesIndex)]));
}

void DemoCharacterCreator::IndexUpAcc() {
    if (!presetsReady(accessories.size(), "accessory")) return;
    if (++accessoriesIndex >= static_cast<int>(accessories.size())) accessoriesIndex = 0;
    // The texture is shared as const, so it is handed over as it is, where a skin or eye preset is
    // copied first.
    character->SetAccessories(accessories[static_cast<size_t>(accessoriesIndex)]);
}

void DemoCharacterCreator::IndexDownAcc() {
    if (!presetsReady(accessories.size(), "accessory")) return;
    if (--accessoriesIndex <= 0) accessoriesIndex = static_cast<int>(accessories.size()) - 1;
    character->SetAccessories(accessories[static_cast<size_t>(accessoriesIndex)]);
}

// The picker starts on the first colour of what is chosen, as it does for a piece, so that
// its marker and hue stand on that colour rather than on the last one picked.
void DemoCharacterCreator::SelectSkin() {
    if (!character || !colorPickerControl) return;
    colorPickerControl->SelectSkin(&character->transform());
    // Comes after the selection because swatch 0 is meant as the first colour of the target just
    // chosen, not of the previous one.
    colorPickerControl->ChangeSwatch(0);
}

void DemoCharacterCreator::SelectEyes() {
    if (!character || !colorPickerControl) return;
    colorPickerControl->SelectEyes(&character->transform());
    colorPickerControl->ChangeSwatch(0);
}

void DemoCharacterCreator::SelectAcc() {
    if (!character || !colorPickerControl) return;
    colorPickerControl->SelectAcc(&character->transform());
    colorPickerControl->ChangeSwatch(0);
}

void DemoCharacterCreator::SetColorPickerObject(Transform* outfit) {
    if (colorPickerControl) colorPickerControl->ChangeObject(outfit);
}

// Turns a slot name into the piece worn there and passes it to the pointer overload. An unknown
// name and an empty slot are logged; a missing character is passed over in silence.
void DemoCharacterCreator::SetColorPickerObject(const std::string& type) {
    auto slot = slotNamed(type);
    if (!slot) {
        Log::warning(std::string(who) + "there is no outfit slot named \"" + type + "\"");
        return;
    }
    if (!character) return;
    Transform* piece = character->GetOutfit(*slot);
    if (!piece) {
        Log::warning(std::string(who) + "the slot " + type + " holds no piece to colour");
        return;
    }
    SetColorPickerObject(piece);
}

// The slot named here receives the colours; they come from whatever the picker is editing. Each
// check returns before the picker is called, so it is given only a renderer that has materials.
void DemoCharacterCreator::CopyColor(const std::string& copyTo) {
    auto slot = slotNamed(copyTo);
    if (!slot) {
        Log::warning(std::string(who) + "there is no outfit slot named \"" + copyTo + "\"");
        return;
    }
    if (!character || !colorPickerControl) return;
    Transform* piece = character->GetOutfit(*slot);
    MeshRenderer* r = piece ? piece->sceneObject().getComponentInChildren<MeshRenderer>(true) : nullptr;
    if (!r) {
        Log::warning(std::string(who) + "the slot " + copyTo + " holds no piece to copy colours onto");
        return;
    }
    if (r->sharedMaterials().empty()) {
        Log::warning(std::string(who) + "the piece in the slot " + copyTo + " has no materials to copy colours onto");
        return;
    }
    colorPickerControl->CopyColor(r);
}

void DemoCharacterCreator::toggleUnderwear(const char* property) {
    OutfitSystem* sys = character.get();
    SkinnedMeshRenderer* body = sys ? sys->CharacterBody.get() : nullptr;
    // A body can only have come from a character, so once it is known to exist, sys can be
    // dereferenced here too.
    if (!body || !sys->CharacterMaterial) {
        Log::warning(std::string(who) + "there is no character body to toggle underwear on");
        return;
    }
    glm::vec4 c = sys->CharacterMaterial->getColor(property);
    const auto& own = body->materials();
    if (own.empty() || !own[0]) return;
    // Only the alpha changes, so the colour survives being switched off: exactly 1 becomes 0, and
    // anything else, such as 0 or 0.5, becomes 1.
    own[0]->setColor(property, glm::vec4(c.r, c.g, c.b, c.a == 1.f ? 0.f : 1.f));
    sys->SetSkin(own[0], false);
}

void DemoCharacterCreator::ToggleTop() { toggleUnderwear("_UnderwearTopColor_Opacity"); }
void DemoCharacterCreator::ToggleBot() { toggleUnderwear("_UnderwearBottomColor_Opacity"); }

void DemoCharacterCreator::ReplaceCharacter(OutfitSystem* replacement) {
    // The old character is destroyed while the reference still names it. Passing the current one
    // again destroys nothing, and passing null removes the character and clears the spinner's
    // target as well.
    if (OutfitSystem* old = character.get(); old && old != replacement) runtime().destroy(&old->sceneObject());
    character = Ref<OutfitSystem>(replacement);
    if (CharacterSpinner* spinner = Spinner.get()) spinner->SetCharacter(replacement ? &replacement->sceneObject() : nullptr);
}

std::filesystem::path DemoCharacterCreator::recordFile() const { return CreatorLook::file(runtime()); }

void DemoCharacterCreator::SaveCharacter() {
    OutfitSystem* sys = character.get();
    if (!sys) return;
    // The creator's own record: the one the character was dressed in may be a
    // dress of the shop or a level, which must not take this look.
    if (!look_) {
        // Made on the first save of a visit that loaded no record. Later saves refill the same
        // object, as they do a loaded one.
        look_ = std::make_shared<LUMO_CharacterObject>();
        look_->name = "Creator";
    }
    // SaveToObject takes no record as an argument, so the target has to be set before the call;
    // otherwise the look would go to the record the character was dressed in.
    sys->characterData = look_;
    sys->SaveToObject();
    sys->_characterData = look_; // it wears this record now: setting it again reloads nothing
    std::filesystem::path file = recordFile();
    if (file.empty()) return; // settings kept in memory only: so is the look
    std::error_code ec;
    // Passing ec keeps this call from throwing. Its result is not looked at, as a folder that
    // could not be made shows up as a problem in the write below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem = DurableFile::write(file, CharacterRecordFile::write(*look_).dump(1) + "\n");
    if (!problem.empty()) Log::error("The character look cannot be saved to " + file.string() + " (" + problem + ")");
}

void DemoCharacterCreator::LoadCharacter() {
    synced_.clear(); // a look loaded now is what the next steps start from
    OutfitSystem* sys = character.get();
    std::filesystem::path file = recordFile();
    if (!sys || file.empty()) return;
    std::string problem;
    // There are three outcomes: a problem text for a file that cannot be used, no record and no
    // problem when nothing is kept, or a record to wear.
    std::shared_ptr<LUMO_CharacterObject> record = CreatorLook::read(runtime(), &problem);
    if (!problem.empty()) {
        // The file is moved out of the way so that the next save does not overwrite it; an empty
        // path means that the move failed. look_ is not touched here.
        std::filesystem::path kept = DurableFile::keepAside(file);
        Log::warning("The character look " + file.string() + " " + problem +
                     (kept.empty() ? "; it could not be moved aside" : "; kept it as " + kept.string()) +
                     " and showing the default look");
        return;
    }
    if (!record) return; // nothing kept yet: the default look
    // Keeping the loaded record makes later saves write into it instead of creating a new one.
    look_ = record;
    sys->LoadFromObject(look_);
}

void DemoCharacterCreator::OnBackButton() {
    // A second press while the menu is loading would save and request the scene again; the flag is
    // not reset, so one press is all this component acts on.
    if (leaving_) return;
    leaving_ = true;
    // Saved before the scene change is requested, while the character to read the look from is
    // still there.
    SaveCharacter();
    runtime().loadScene("MainMenu");
}

} // namespace limber

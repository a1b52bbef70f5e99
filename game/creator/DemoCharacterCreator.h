#pragma once
// The character creator screen's logic. Buttons step through the outfit
// templates of each category (a template's category is the second "_" piece
// of its name: "Outfit_Top_Hoodie" is a Top) and through the skin, eye and
// accessory presets, toggle the underwear top and bottom, copy colours from
// the piece being edited onto another, and point the colour picker at a piece,
// the skin, the eyes or the accessory. The look is kept in a record file in
// the data folder: loaded when the screen opens, saved when it is left.
//   {"type": "DemoCharacterCreator", "fields": {"character": {"ref": "Player", "component": "OutfitSystem"},
//       "colorPickerControl": {"ref": "Creator/Picker"}, "Spinner": {"ref": "Creator/SpinArea"},
//       "skinPresets": [{"name": "Skin1_Skin", "_SkinTone": [0.96, 0.8, 0.69, 1], ...}, ...],
//       "eyesPresets": [...], "accessories": ["Accessory_Freckles", ...]}}
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/character/CreatorLook.h"

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace limber {

class CharacterSpinner;
class ColorPickerControl;
class LUMO_CharacterObject;
class OutfitSystem;
struct Template;

class DemoCharacterCreator : public Component {
public:
    // The record file of the look built here, in the data folder.
    static constexpr const char* recordFileName = CreatorLook::fileName;

    void IndexUp(const std::string& catagory);
    void IndexDown(const std::string& catagory);
    void IndexUpSkin();
    void IndexDownSkin();
    void IndexUpEyes();
    void IndexDownEyes();
    void IndexUpAcc();
    void IndexDownAcc();
    void SelectSkin();
    void SelectEyes();
    void SelectAcc();
    void SetColorPickerObject(const std::string& type);
    void SetColorPickerObject(Transform* outfit);
    void ReplaceCharacter(OutfitSystem* character);
    void ToggleTop();
    void ToggleBot();
    void CopyColor(const std::string& copyTo);
    // The look to and from the record file (see above).
    void SaveCharacter();
    void LoadCharacter();
    // Bound to the back button: keeps the look and goes back to the main menu.
    void OnBackButton();

    void onCreate() override;
    void onStart() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // What the steppers stand on, for tests and the built-in player.
    int index(const std::string& catagory) const;
    std::vector<std::string> categories() const;
    int skin() const { return skinIndex; }
    int eyes() const { return eyesIndex; }
    int accessory() const { return accessoriesIndex; }
    OutfitSystem* characterSystem() const { return character.get(); }
    std::filesystem::path recordFile() const;

private:
    friend struct CreatorFields;
    void step(const std::string& catagory, int by);
    void toggleUnderwear(const char* property);
    bool presetsReady(size_t count, const char* what) const;
    // Colours the player gave a piece are kept for the visit, by template: stepping to
    // another piece and back shows them again.
    void keepColours(const Transform* piece);
    void restoreColours(SceneObject& copy, const std::string& templateName);

    Ref<OutfitSystem> character;
    std::vector<std::shared_ptr<const Template>> _outfits;
    Ref<ColorPickerControl> colorPickerControl;
    std::map<std::string, int> indexes;
    std::map<std::string, std::vector<std::shared_ptr<const Template>>> outfits;
    std::vector<std::shared_ptr<Material>> skinPresets;
    int skinIndex = 0;
    std::vector<std::shared_ptr<Material>> eyesPresets;
    int eyesIndex = 0;
    std::vector<std::shared_ptr<const Texture>> accessories;
    int accessoriesIndex = 0;
    Ref<CharacterSpinner> Spinner;

    std::set<std::string> synced_; // categories whose steps started from the worn piece
    // Per template, per material of the piece's first renderer: its "_Color_" k values.
    std::map<std::string, std::vector<std::map<std::string, glm::vec4>>> kept_;
    std::shared_ptr<LUMO_CharacterObject> look_;
    bool leaving_ = false;
};

} // namespace limber

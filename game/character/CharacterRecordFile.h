#pragma once
// Character records as JSON files. The game's records live in
// assets/characters/NAME.json and are named by scene files like templates
// ("characterData": "Boy_Sporty"); each is read once and shared, so setting the
// same name twice gives the same record. A record file:
//   {"outfits": [{"type": "Top", "outfit": "Outfit_Top_Hoodie", "colors": [[1, 0, 0, 1], ...5]},
//                {"type": "Hat", "outfit": null}],
//    "SkinColor": [[r, g, b, a], ...10], "EyeColor": [...4], "skinAccessory": "Accessory_Freckles",
//    "Gender": 0, "ChestSize": 0, ..., "EyeSocketPosition": [x, y, z], "innerIrisColorOffset": [x, y]}
// Every field may be left out (it keeps its value of a new record).
#include "engine/core/FieldCodec.h"
#include "game/character/LUMO_CharacterObject.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace limber {

class AssetLibrary;

namespace CharacterRecordFile {

// A record is a few kilobytes; anything past this is not one (a link to a device, a runaway file).
inline constexpr std::size_t kMaxRecordBytes = 256u << 10;

// The JSON of a record file, read as every content file is (a regular file, at most
// kMaxRecordBytes); none, with the reason in problem, when it cannot be.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string* problem);

// Reads the fields of `j` into `out`; problems are reported through `ctx` and the rest is kept.
void read(const nlohmann::json& j, LoadContext& ctx, LUMO_CharacterObject& out);
nlohmann::json write(const LUMO_CharacterObject& record);

// The game's record NAME (assets/characters/NAME.json), read on first use; none when missing or unreadable.
std::shared_ptr<LUMO_CharacterObject> load(AssetLibrary& assets, const std::string& name);
// Every record of the game, by name.
std::vector<std::string> names(AssetLibrary& assets);
// A record file anywhere (for saving looks out of the game); none when it cannot be read.
std::shared_ptr<LUMO_CharacterObject> readFile(const std::filesystem::path& file, AssetLibrary& assets);
// Writes atomically (a temporary file renamed over the target); false with an error logged on failure.
bool writeFile(const std::filesystem::path& file, const LUMO_CharacterObject& record);

} // namespace CharacterRecordFile

template <>
struct FieldCodec<std::shared_ptr<LUMO_CharacterObject>> {
    static void read(std::shared_ptr<LUMO_CharacterObject>& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace limber

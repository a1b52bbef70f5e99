/*
 * Converts character records to and from JSON. Reading goes through readJsonFile, which limits the
 * size and parses, and then read, which fills a record field by field; load does this by name and
 * caches the result, while readFile takes a path and caches nothing. Problems in single fields are
 * reported through the LoadContext and the rest of the record is still read. writeFile stores what
 * write produces, and the field codec at the end lets other data refer to a record by name.
 */
#include "game/character/CharacterRecordFile.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/TemplateCodec.h"
#include "game/character/AccessoryTextures.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace limber {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Record = LUMO_CharacterObject;

// The eye material's values a record keeps besides the body shape.
const std::vector<std::pair<const char*, float Record::*>>& eyeValues() {
    // Both read and write walk this table, so a value added here is loaded and saved under the
    // same key.
    static const std::vector<std::pair<const char*, float Record::*>> list = {
        {"pupilSize", &Record::pupilSize},
        {"irisSize", &Record::irisSize},
        {"outerIrisColorSharpness", &Record::outerIrisColorSharpness},
        {"innerIrisColorShapness", &Record::innerIrisColorShapness},
    };
    return list;
}

// One overload for each value type in the body-shape table; a row of a new type needs its own
// overload here to be written.
json value(float v) { return v; }
json value(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Reads the body-shape value stored under `key`; false when no row has that name.
bool readBodyShape(const std::string& key, const json& j, LoadContext& ctx, Record& out) {
// Each row becomes one comparison: the row's name is turned into the key text and also picks the
// member, so the two cannot drift apart.
#define LIMBER_READ_ROW(type, name, initial, setter)                                                                   \
    if (key == #name) {                                                                                                \
        readField(out.name, j, ctx);                                                                                   \
        return true;                                                                                                   \
    }
    LIMBER_BODY_SHAPE(LIMBER_READ_ROW)
#undef LIMBER_READ_ROW
    return false;
}

json colour(const glm::vec4& c) { return json::array({c.r, c.g, c.b, c.a}); }

void readColours(const json& j, LoadContext& ctx, std::vector<glm::vec4>& out) {
    // Returning before the list is touched leaves the record's existing colours in place.
    if (!j.is_array()) return ctx.error("expected an array of colours");
    // A colour out of range keeps the one the record had in that place.
    const std::vector<glm::vec4> before = std::move(out);
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.push("[" + std::to_string(i) + "]");
        const glm::vec4 kept = i < before.size() ? before[i] : glm::vec4(0.f);
        glm::vec4 c = kept;
        readField(c, j[i], ctx);
        // A colour equal to the kept one passes without a warning. Otherwise one part out of range
        // rejects the whole colour: (1.2, 0, 0, 1) is dropped for the earlier colour in that
        // place, or for all zeros if there was none.
        if (c != kept && (glm::any(glm::lessThan(c, glm::vec4(0.f))) || glm::any(glm::greaterThan(c, glm::vec4(1.f))))) {
            ctx.warning("a colour's parts lie between 0 and 1; the default is kept");
            c = kept;
        }
        out.push_back(c);
        ctx.pop();
    }
}

void readParam(const json& j, LoadContext& ctx, OufitParam& out) {
    if (!j.is_object()) return ctx.error("expected {\"type\": ..., \"outfit\": ..., \"colors\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.push(it.key());
        if (it.key() == "type") {
            readField(out.type, it.value(), ctx);
        } else if (it.key() == "outfit") {
            readField(out.outfit, it.value(), ctx);
        } else if (it.key() == "colors") {
            // Starts from an empty list, so here an out-of-range colour falls back to all zeros,
            // not to a colour already in the parameter.
            std::vector<glm::vec4> colours;
            readColours(it.value(), ctx, colours);
            if (colours.size() > out.colors.size()) ctx.error("has more than five colours; the rest are ignored");
            // Fills every slot, whatever the file holds: two colours given leave the remaining
            // slots at zero, and extra ones are dropped.
            for (size_t k = 0; k < out.colors.size(); ++k) out.colors[k] = k < colours.size() ? colours[k] : glm::vec4(0.f);
        } else {
            ctx.warning("unknown field; ignored");
        }
        ctx.pop();
    }
}

std::optional<json> readJson(const fs::path& file, const std::string& label) {
    std::string problem;
    auto j = CharacterRecordFile::readJsonFile(file, &problem);
    if (!j) Log::error(label + ": " + problem);
    return j;
}

struct RecordEntry {
    std::shared_ptr<LUMO_CharacterObject> record;
};

// Refuses names that could lead out of the characters folder once joined to its path: empty ones,
// and those with a slash, a backslash or two dots in a row.
bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

// The problem text is written only on failure, and the pointer may be null when the caller does
// not want it.
std::optional<json> CharacterRecordFile::readJsonFile(const fs::path& file, std::string* problem) {
    BoundedRead text = readBoundedFile(file, kMaxRecordBytes);
    if (!text.ok()) {
        if (problem) *problem = text.problem;
        return std::nullopt;
    }
    std::string why;
    auto j = parseBoundedJson(text.text, &why);
    if (!j && problem) *problem = "not valid JSON (" + why + ")";
    return j;
}

void CharacterRecordFile::read(const json& j, LoadContext& ctx, LUMO_CharacterObject& out) {
    if (!j.is_object()) return ctx.error("expected a character record object");
    // The loop follows the keys in the file, so a key that is absent leaves the record's own
    // default untouched. Each push onto the context is matched by a pop, which keeps the reported
    // field path right.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        ctx.push(key);
        bool known = true;
        if (key == "outfits") {
            std::vector<OufitParam> params;
            if (!it.value().is_array()) {
                ctx.error("expected an array");
            } else {
                for (size_t i = 0; i < it.value().size(); ++i) {
                    ctx.push("[" + std::to_string(i) + "]");
                    // The entry is added before it is read, so one that is not an object still
                    // takes its place in the list with default values.
                    readParam(it.value()[i], ctx, params.emplace_back());
                    ctx.pop();
                }
            }
            out.setOutfitParams(std::move(params));
        } else if (key == "SkinColor") {
            readColours(it.value(), ctx, out.SkinColor);
        } else if (key == "EyeColor") {
            readColours(it.value(), ctx, out.EyeColor);
        } else if (key == "skinAccessory") {
            // Cleared first, so null, an unreadable name or an unknown accessory all end with
            // none; only an unknown name is reported here.
            out.skinAccessory.reset();
            if (!it.value().is_null()) {
                auto name = parseAssetName(it.value(), ctx, "expected an accessory texture name");
                if (name && ctx.assets()) out.skinAccessory = AccessoryTextures::get(*ctx.assets(), *name);
                if (name && !out.skinAccessory) ctx.error("no accessory texture named \"" + *name + "\"");
            }
        } else if (key == "innerIrisColorOffset") {
            readField(out.innerIrisColorOffset, it.value(), ctx);
        } else if (!readBodyShape(key, it.value(), ctx, out)) {
            known = false;
            for (auto& [name, member] : eyeValues())
                if (key == name) {
                    readField(out.*member, it.value(), ctx);
                    known = true;
                    break;
                }
        }
        if (!known) ctx.warning("unknown field; ignored");
        ctx.pop();
    }
}

// The record's own name is not written: load takes it from the name asked for and readFile from
// the file's stem.
json CharacterRecordFile::write(const LUMO_CharacterObject& r) {
    json j = json::object();
    json outfits = json::array();
    for (const OufitParam& p : r.outfitParams()) {
        json colours = json::array();
        for (const glm::vec4& c : p.colors) colours.push_back(colour(c));
        // Pairs that start with a string make a JSON object here, and the outfit is stored by
        // name, or as null when there is none.
        outfits.push_back({{"type", std::string(outfitTypeName(p.type))},
                           {"outfit", p.outfit ? json(p.outfit->name) : json(nullptr)},
                           {"colors", colours}});
    }
    j["outfits"] = outfits;
    j["SkinColor"] = json::array();
    for (const glm::vec4& c : r.SkinColor) j["SkinColor"].push_back(colour(c));
    j["EyeColor"] = json::array();
    for (const glm::vec4& c : r.EyeColor) j["EyeColor"].push_back(colour(c));
    j["skinAccessory"] = r.skinAccessory && !r.skinAccessory->name.empty() ? json(r.skinAccessory->name) : json(nullptr);
#define LIMBER_WRITE_ROW(type, name, initial, setter) j[#name] = value(r.name);
    LIMBER_BODY_SHAPE(LIMBER_WRITE_ROW)
#undef LIMBER_WRITE_ROW
    for (auto& [name, member] : eyeValues()) j[name] = r.*member;
    // Two plain numbers in braces become a JSON array, unlike the key and value pairs used for the
    // outfits.
    j["innerIrisColorOffset"] = {r.innerIrisColorOffset.x, r.innerIrisColorOffset.y};
    return j;
}

std::shared_ptr<LUMO_CharacterObject> CharacterRecordFile::load(AssetLibrary& assets, const std::string& name) {
    // Callers asking for the same name share one mutable record, so a change made through one is
    // seen by the others.
    if (auto cached = assets.get<RecordEntry>(name)) return cached->record;
    if (!plainName(name)) {
        Log::error("\"" + name + "\" is not the name of a character record");
        return nullptr;
    }
    fs::path file = assets.root() / "characters" / (name + ".json");
    std::error_code ec;
    // A missing file gives null without a log line, so reporting it is up to the caller;
    // unreadable JSON is logged by readJson. Neither result is cached, so a later call looks at
    // the disk again.
    if (!fs::exists(file, ec)) return nullptr;
    std::string label = file.lexically_relative(assets.root().parent_path()).string();
    auto j = readJson(file, label);
    if (!j) return nullptr;
    auto record = std::make_shared<LUMO_CharacterObject>();
    record->name = name;
    LoadContext ctx(label, &assets);
    read(*j, ctx, *record);
    // Added only after reading is done, and even when some fields were reported as wrong.
    assets.add<RecordEntry>(name, std::make_shared<const RecordEntry>(RecordEntry{record}));
    return record;
}

std::vector<std::string> CharacterRecordFile::names(AssetLibrary& assets) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = assets.root() / "characters";
    // A folder that is missing or cannot be opened sets the error code and gives an empty list
    // instead of an exception.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting gives callers a stable list.
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<LUMO_CharacterObject> CharacterRecordFile::readFile(const fs::path& file, AssetLibrary& assets) {
    auto j = readJson(file, file.string());
    if (!j) return nullptr;
    auto record = std::make_shared<LUMO_CharacterObject>();
    record->name = file.stem().string();
    LoadContext ctx(file.string(), &assets);
    read(*j, ctx, *record);
    return record;
}

bool CharacterRecordFile::writeFile(const fs::path& file, const LUMO_CharacterObject& record) {
    // The text goes to a neighbouring file first and replaces the target by a rename, so a failed
    // write leaves the earlier record as it was. For "a.json" the temporary is "a.json.tmp".
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << write(record).dump(2) << '\n';
        // Flushing before the check brings out errors that buffered output would otherwise hide,
        // such as a full disk. The enclosing block then closes the stream before the rename.
        out.flush();
        if (!out) {
            Log::error(file.string() + ": the character record cannot be written");
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        Log::error(file.string() + ": the character record cannot be written (" + ec.message() + ")");
        // Runs after the message is logged, because it overwrites the error code.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void FieldCodec<std::shared_ptr<LUMO_CharacterObject>>::read(std::shared_ptr<LUMO_CharacterObject>& out, const json& j,
                                                               LoadContext& ctx) {
    // The old reference is dropped before anything is read, so a failed look-up leaves null and
    // not the previous record.
    out.reset();
    auto name = parseAssetName(j, ctx, "expected a character record name");
    if (!name) return;
    if (ctx.assets()) out = CharacterRecordFile::load(*ctx.assets(), *name);
    if (!out) ctx.error("no character record named \"" + *name + "\"");
}

} // namespace limber

/*
 * Locates the player's saved look and decides whether it can be worn. Data goes from the path
 * through the bounded JSON reader into a fresh record, and one reason string settles the outcome:
 * once it is set, the caller gets none.
 */
#include "game/character/CreatorLook.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/scene/LoadContext.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"

#include <nlohmann/json.hpp>

namespace limber {

std::filesystem::path CreatorLook::file(const Runtime& runtime) {
    const auto& dir = runtime.options().dataDir;
    return dir.empty() ? std::filesystem::path() : dir / fileName;
}

std::shared_ptr<LUMO_CharacterObject> CreatorLook::read(Runtime& runtime, std::string* problem) {
    std::string why;
    const std::filesystem::path path = file(runtime);
    std::error_code ec;
    // A failed existence check sets the error code instead of throwing, and counts as no look made
    // yet.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        if (problem) problem->clear();
        return nullptr;
    }
    auto record = std::make_shared<LUMO_CharacterObject>();
    record->name = "Creator";
    if (auto j = CharacterRecordFile::readJsonFile(path, &why)) {
        if (!j->is_object()) {
            why = "is not a JSON object";
        } else {
            LoadContext ctx(path.string(), &runtime.assets());
            CharacterRecordFile::read(*j, ctx, *record);
            // The record reader carries on past problems, so a single error rejects the whole
            // record rather than letting a half-filled one through.
            if (ctx.errorCount() > 0) why = "names what the game does not have";
            else if (record->SkinColor.size() < LUMO_CharacterObject::skinColorCount ||
                     record->EyeColor.size() < LUMO_CharacterObject::eyeColorCount)
                why = "lacks skin or eye colours";
        }
    }
    if (problem) *problem = why;
    return why.empty() ? record : nullptr;
}

CharacterType CreatorLook::characterOf(const LUMO_CharacterObject& look) {
    // A Gender of exactly 50 gives Girl, 49.9 gives Boy.
    return look.Gender >= 50.f ? CharacterType::Girl : CharacterType::Boy;
}

} // namespace limber

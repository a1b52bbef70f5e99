// Character record files (the game's records, the creator's record, --wear-record):
// any bytes are read without crashing, and a record that reads writes and reads
// back to the same record.
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/LoadContext.h"
#include "game/character/CharacterRecordFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    static AssetLibrary assets(LIMBER_SOURCE_ASSETS);
    const auto file = fuzz::scratchFolder() / "record.json";
    fuzz::writeFile(file, data, size);
    auto record = CharacterRecordFile::readFile(file, assets);
    if (!record) return 0;
    const nlohmann::json written = CharacterRecordFile::write(*record);
    LUMO_CharacterObject again;
    LoadContext ctx("again.json", &assets);
    CharacterRecordFile::read(written, ctx, again);
    if (ctx.errorCount() != 0 || CharacterRecordFile::write(again) != written) std::abort();
    return 0;
}

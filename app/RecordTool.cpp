/*
 * Dresses characters from a record file and writes a character's look to one, as a system that the
 * runtime calls each frame. The constructor reads the record and registers the object;
 * beforeUpdate applies the record once per scene, and endFrame carries out the saves that have
 * come due.
 */
#include "app/RecordTool.h"

#include "engine/core/Log.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"
#include "game/shop/CustomizeItemApply.h"

namespace limber {

RecordTool::RecordTool(Runtime& runtime, const AppOptions& options) : runtime_(runtime), saves_(options.saveRecords) {
    if (!options.wearRecord.empty()) {
        wear_ = CharacterRecordFile::readFile(options.wearRecord, runtime.assets());
        // A null wear_ makes beforeUpdate return at once, while saves still work.
        if (!wear_) Log::error("--wear-record: " + options.wearRecord.string() + " could not be read; characters keep their own looks");
    }
    runtime_.addSystem(this);
}

// Unregisters through the stored reference, so the runtime must outlive this object.
RecordTool::~RecordTool() { runtime_.removeSystem(this); }

void RecordTool::beforeUpdate() {
    const Scene* scene = runtime_.activeScene();
    // The handle of the last dressed scene limits the work to one pass per scene; a new handle
    // triggers it again.
    if (!wear_ || !scene || scene->handle == dressedScene_) return;
    dressedScene_ = scene->handle;
    for (OutfitSystem* system : runtime_.findObjectsOfType<OutfitSystem>(true)) {
        system->characterData = wear_;
        // Characters past their first frame are dressed now; the others load it on their first frame.
        if (system->initalized) system->LoadFromObject();
    }
    // The shop's selection dresses level characters on their first frame: it dresses them in this record too.
    for (CustomizeItemApply* apply : runtime_.findObjectsOfType<CustomizeItemApply>(true)) apply->DressScriptable = {wear_};
}

void RecordTool::endFrame() {
    for (auto it = saves_.begin(); it != saves_.end();) {
        // The epsilon lets a frame whose time falls short of T by rounding alone still count as T.
        if (runtime_.time().unscaledTime + Time::epsilon < it->time) {
            ++it;
            continue;
        }
        OutfitSystem* system = runtime_.findObjectOfType<OutfitSystem>();
        if (!system) {
            Log::warning("--save-record: the scene has no character to save; " + it->path + " is not written");
        } else {
            auto record = std::make_shared<LUMO_CharacterObject>();
            record->name = std::filesystem::path(it->path).stem().string();
            // SaveToObject fills whatever characterData points to, so a fresh record is swapped in
            // and the old one put back; the character's own record stays unchanged.
            auto kept = system->characterData;
            system->characterData = record;
            system->SaveToObject();
            system->characterData = kept;
            if (CharacterRecordFile::writeFile(it->path, *record))
                Log::info("Character record of \"" + system->sceneObject().path() + "\" written to " + it->path);
        }
        // A due request is dropped even when no character was found, so it is tried once and not
        // on each later frame.
        it = saves_.erase(it);
    }
}

} // namespace limber

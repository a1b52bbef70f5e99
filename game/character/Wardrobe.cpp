#include "game/character/Wardrobe.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/TemplateCodec.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"

namespace limber {

void Wardrobe::onCreate() {
    if (!characterTemplate) {
        Log::warning("Wardrobe on \"" + sceneObject().path() + "\" has no character template; nothing is shown");
        return;
    }
    std::vector<std::string> names = records.empty() ? CharacterRecordFile::names(runtime().assets()) : records;
    float left = -0.5f * spacing * static_cast<float>(names.size() > 0 ? names.size() - 1 : 0);
    for (size_t i = 0; i < names.size(); ++i) {
        auto record = CharacterRecordFile::load(runtime().assets(), names[i]);
        if (!record) {
            Log::warning("Wardrobe: no character record named \"" + names[i] + "\"");
            continue;
        }
        SceneObject* character = runtime().instantiate(*characterTemplate, &sceneObject());
        if (!character) continue;
        character->setName(names[i]);
        // The row runs towards -x, which a camera facing the row from the front sees left to right.
        character->transform().setLocalPosition({-(left + spacing * static_cast<float>(i)), 0.f, 0.f});
        if (auto* system = character->getComponent<OutfitSystem>()) system->characterData = record;
    }
}

LIMBER_COMPONENT(Wardrobe) {
    type.field("characterTemplate", &Wardrobe::characterTemplate)
        .field("spacing", &Wardrobe::spacing)
        .field("records", &Wardrobe::records);
}

} // namespace limber

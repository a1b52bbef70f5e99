#include "game/ui/AvatarPictures.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateCodec.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"

#include <algorithm>

namespace limber {

LIMBER_COMPONENT(AvatarPictures) {
    type.field("prefix", &AvatarPictures::prefix)
        .field("looks", &AvatarPictures::looks)
        .field("stage", &AvatarPictures::stage)
        .field("size", &AvatarPictures::size);
}

void AvatarPictures::onCreate() {
    AssetLibrary& assets = runtime().assets();
    const int pixels = std::clamp(static_cast<int>(size), 16, 512);
    std::vector<std::shared_ptr<Texture>> pending;
    for (size_t i = 0; i < looks.size(); ++i) {
        const std::string name = prefix + std::to_string(i);
        auto existing = assets.get<Texture>(name);
        if (existing && existing->drawnByCamera) continue;
        // Made here, so this component's own to draw into.
        auto texture = std::const_pointer_cast<Texture>(existing);
        if (!texture) {
            texture = std::make_shared<Texture>(pixels, pixels, glm::vec4(0.62f, 0.78f, 1.f, 1.f));
            texture->name = name;
            assets.add<Texture>(name, std::shared_ptr<const Texture>(texture));
        }
        pending.push_back(texture);
    }
    auto* capture = runtime().service<OffscreenCapture>();
    if (pending.empty() || !capture || !stage || !stage->valid) return;
    SceneObject* made = runtime().instantiate(*stage);
    if (!made) return;
    OutfitSystem* model = made->getComponentInChildren<OutfitSystem>();
    Transform* cameraObject = made->transform().find("PortraitCamera");
    Camera* camera = cameraObject ? cameraObject->sceneObject().getComponent<Camera>() : nullptr;
    if (!model || !camera) {
        Log::warning("AvatarPictures: the stage \"" + stage->name + "\" has no character or no PortraitCamera");
    } else {
        size_t next = 0;
        for (size_t i = 0; i < looks.size() && next < pending.size(); ++i) {
            if (pending[next]->name != prefix + std::to_string(i)) continue;
            if (looks[i]) {
                model->characterData = looks[i];
                model->LoadFromObject();
            }
            capture->capture(runtime(), *camera, pending[next]);
            ++next;
        }
    }
    runtime().destroyImmediate(made);
}

} // namespace limber

/*
 * Renders portraits of a list of character looks into textures named by prefix and index. The
 * textures exist in plain colour from creation, so users of those names have something to show
 * before the drawing is done. Drawing is tried at once and, while the offscreen capture service is
 * absent, again from the update once it appears. A temporary stage supplies the model and the
 * camera and is destroyed after the pictures are taken.
 */
#include "game/ui/AvatarPictures.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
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
    for (size_t i = 0; i < looks.size(); ++i) {
        const std::string name = prefix + std::to_string(i);
        if (assets.get<Texture>(name)) continue;
        auto texture = std::make_shared<Texture>(pixels, pixels, glm::vec4(0.62f, 0.78f, 1.f, 1.f));
        // draw() pairs textures with looks by this name, so it must be the same string as the
        // library key.
        texture->name = name;
        assets.add<Texture>(name, std::shared_ptr<const Texture>(texture));
    }
    waiting_ = !draw();
}

void AvatarPictures::onUpdate() {
    if (waiting_ && runtime().service<OffscreenCapture>()) waiting_ = !draw();
}

// True means there is nothing more to wait for, not that pictures were drawn: a missing or invalid
// stage also returns true, and the textures stay as they are. Only pending pictures without a
// capture service return false and keep waiting_ set.
bool AvatarPictures::draw() {
    AssetLibrary& assets = runtime().assets();
    std::vector<std::shared_ptr<Texture>> pending;
    for (size_t i = 0; i < looks.size(); ++i) {
        // Made in onCreate, so this component's own to draw into.
        auto texture = std::const_pointer_cast<Texture>(assets.get<Texture>(prefix + std::to_string(i)));
        if (texture && !texture->drawnByCamera) pending.push_back(texture);
    }
    if (pending.empty()) return true;
    auto* capture = runtime().service<OffscreenCapture>();
    if (!capture) return false;
    if (!stage || !stage->valid) return true;
    SceneObject* made = runtime().instantiate(*stage);
    if (!made) return true;
    OutfitSystem* model = made->getComponentInChildren<OutfitSystem>();
    Transform* cameraObject = made->transform().find("PortraitCamera");
    Camera* camera = cameraObject ? cameraObject->sceneObject().getComponent<Camera>() : nullptr;
    if (!model || !camera) {
        Log::warning("AvatarPictures: the stage \"" + stage->name + "\" has no character or no PortraitCamera");
    } else {
        // pending is in the order of looks, so one cursor is enough: with 1 and 3 pending, 0 and 2
        // are passed over and next moves on after each capture.
        size_t next = 0;
        for (size_t i = 0; i < looks.size() && next < pending.size(); ++i) {
            if (pending[next]->name != prefix + std::to_string(i)) continue;
            // For a null look the model is captured as it stands, in the stage's own outfit or the
            // look loaded before it.
            if (looks[i]) {
                model->characterData = looks[i];
                model->LoadFromObject();
            }
            capture->capture(runtime(), *camera, pending[next]);
            ++next;
        }
    }
    runtime().destroyImmediate(made);
    return true;
}

} // namespace limber

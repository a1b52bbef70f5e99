#include "game/shop/ShopThumbnails.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"
#include "game/character/OutfitSystem.h"
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <array>

namespace limber {

LIMBER_COMPONENT(ShopThumbnails) {
    type.field("dressCamera", &ShopThumbnails::dressCamera)
        .field("headCamera", &ShopThumbnails::headCamera)
        .field("size", &ShopThumbnails::size);
}

namespace {

constexpr std::array<CharacterType, 2> characters{CharacterType::Boy, CharacterType::Girl};
constexpr std::array<CharacterItemType, 3> categories{CharacterItemType::Dress, CharacterItemType::Glasses,
                                                      CharacterItemType::Hair};

// The tab pictures: the active tab bright, the others quiet.
void addTab(AssetLibrary& assets, const char* name, glm::vec4 top, glm::vec4 bottom) {
    if (assets.get<Texture>(name)) return;
    auto t = std::make_shared<Texture>(8, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 8; ++x) t->setPixel(x, y, glm::mix(bottom, top, static_cast<float>(y) / 31.f));
    t->name = name;
    t->markChanged();
    assets.add<Texture>(name, std::shared_ptr<const Texture>(t));
}

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Aims the camera at an item from the front and a little above (from the side, a pair of
// glasses shows its far arm apart from the frame), near enough that the item fills most of
// the picture, whatever its size.
void frameItem(Camera& camera, const ShopItem& item, const Pose& home) {
    bool any = false;
    glm::vec3 lo(0.f), hi(0.f);
    for (const auto& object : item.Objects)
        if (object)
            for (MeshRenderer* r : object->getComponentsInChildren<MeshRenderer>()) {
                Bounds b = r->worldBounds();
                lo = any ? glm::min(lo, b.min()) : b.min();
                hi = any ? glm::max(hi, b.max()) : b.max();
                any = true;
            }
    if (!any) {
        camera.transform().setPosition(home.position);
        camera.transform().setRotation(home.rotation);
        return;
    }
    const glm::vec3 centre = 0.5f * (lo + hi);
    const float radius = std::max(0.5f * glm::length(hi - lo), 0.02f);
    const float halfFov = glm::radians(std::clamp(camera.fieldOfView, 5.f, 150.f)) * 0.5f;
    // From the item back towards the camera (which faces the character), turned a little.
    const glm::vec3 back = home.rotation * glm::vec3(0.f, 0.f, -1.f);
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), back));
    const glm::vec3 from = glm::normalize(back + 0.25f * glm::vec3(0.f, 1.f, 0.f) + 0.08f * side);
    camera.transform().setPosition(centre + from * (radius * 1.08f / std::sin(halfFov)));
    camera.transform().lookAt(centre);
    // Raised in the picture, clear of the price tag along the button's bottom edge.
    camera.transform().setPosition(camera.transform().position() - camera.transform().up() * (radius * 0.3f));
}

} // namespace

std::string ShopThumbnails::textureName(CharacterType character, CharacterItemType type, int index) {
    return std::string("ShopThumb_") + nameOf(character) + "_" + nameOf(type) + "_" + std::to_string(index);
}

void ShopThumbnails::onCreate() {
    AssetLibrary& assets = runtime().assets();
    addTab(assets, "ShopTabSelected", {1.f, 0.78f, 0.25f, 1.f}, {0.93f, 0.5f, 0.1f, 1.f});
    addTab(assets, "ShopTabIdle", {0.36f, 0.4f, 0.55f, 1.f}, {0.26f, 0.29f, 0.42f, 1.f});
    ShopManager* shop = sceneObject().getComponent<ShopManager>();
    if (!shop) return;
    // Every button has its texture from the start, plain until it is drawn.
    const int pixels = std::clamp(static_cast<int>(size), 16, 512);
    for (CharacterType character : characters)
        for (CharacterItemType type : categories)
            if (const std::vector<ShopItem>* items = shop->GetItems(character, type))
                for (size_t i = 0; i < items->size(); ++i) {
                    std::string name = textureName(character, type, static_cast<int>(i));
                    if (assets.get<Texture>(name)) continue;
                    auto t = std::make_shared<Texture>(pixels, pixels, glm::vec4(0.62f, 0.78f, 1.f, 1.f));
                    t->name = name;
                    assets.add<Texture>(name, std::shared_ptr<const Texture>(t));
                }
}

void ShopThumbnails::onEnable() {
    ShopManager* shop = sceneObject().getComponent<ShopManager>();
    if (shop && render(shop->currentCharacter)) shop->LoadSelectedItems();
}

bool ShopThumbnails::render(CharacterType character) {
    ShopManager* shop = sceneObject().getComponent<ShopManager>();
    auto* capture = runtime().service<OffscreenCapture>();
    if (!shop || !capture) return false;
    AssetLibrary& assets = runtime().assets();
    bool drew = false;
    // A picture not drawn yet, or none.
    auto pending = [&](CharacterItemType type, int index) -> std::shared_ptr<Texture> {
        // The textures are this component's own, made in onCreate: writable here.
        auto texture = std::const_pointer_cast<Texture>(assets.get<Texture>(textureName(character, type, index)));
        return texture && !texture->drawnByCamera ? texture : nullptr;
    };
    // My look joins the dresses after creation and may have changed since another shop drew
    // it: its picture is drawn again for each shop that offers it.
    const int myLook = character == shop->currentCharacter ? shop->MyLookIndex() : -1;
    std::shared_ptr<Texture> myLookTexture;
    if (myLook >= 0) {
        const std::string name = textureName(character, CharacterItemType::Dress, myLook);
        myLookTexture = std::const_pointer_cast<Texture>(assets.get<Texture>(name));
        if (!myLookTexture) {
            const int pixels = std::clamp(static_cast<int>(size), 16, 512);
            myLookTexture = std::make_shared<Texture>(pixels, pixels, glm::vec4(0.62f, 0.78f, 1.f, 1.f));
            myLookTexture->name = name;
            assets.add<Texture>(name, std::shared_ptr<const Texture>(myLookTexture));
        }
    }

    // Each dress alone, worn by the whole character: no glasses or hat of the selection on it.
    const std::vector<ShopItem>* dresses = shop->GetItems(character, CharacterItemType::Dress);
    if (Camera* camera = dressCamera.get(); camera && dresses)
        for (size_t i = 0; i < dresses->size(); ++i) {
            const int index = static_cast<int>(i);
            std::shared_ptr<Texture> texture;
            if (index == myLook) {
                if (drawnMyLook_ != (*dresses)[i].DressScriptable) texture = myLookTexture;
                drawnMyLook_ = (*dresses)[i].DressScriptable;
            } else {
                texture = pending(CharacterItemType::Dress, index);
            }
            if (!texture) continue;
            shop->ApplyItem(character, CharacterItemType::Dress, index);
            shop->ApplyItem(character, CharacterItemType::Glasses, -1);
            shop->ApplyItem(character, CharacterItemType::Hair, -1);
            capture->capture(runtime(), *camera, texture);
            drew = true;
        }

    // Glasses and hats on their own, where they sit on the head: the character's own
    // renderers are switched off for these pictures (drawing the body for each would
    // cost more than all the items together).
    Camera* camera = headCamera.get();
    OutfitSystem* model = shop->MotherOutFit.get();
    if (!camera) return drew;
    const Pose home{camera->transform().position(), camera->transform().rotation()};
    std::vector<MeshRenderer*> items;
    for (CharacterItemType type : {CharacterItemType::Glasses, CharacterItemType::Hair})
        if (const std::vector<ShopItem>* list = shop->GetItems(character, type))
            for (const ShopItem& item : *list)
                for (const auto& object : item.Objects)
                    if (object)
                        for (MeshRenderer* r : object->getComponentsInChildren<MeshRenderer>(true)) items.push_back(r);
    std::vector<MeshRenderer*> hidden;
    if (model)
        for (MeshRenderer* r : model->sceneObject().getComponentsInChildren<MeshRenderer>())
            if (r->enabled() && std::find(items.begin(), items.end(), r) == items.end()) {
                r->setEnabled(false);
                hidden.push_back(r);
            }
    for (CharacterItemType type : {CharacterItemType::Glasses, CharacterItemType::Hair}) {
        const std::vector<ShopItem>* list = shop->GetItems(character, type);
        if (!list) continue;
        for (size_t i = 0; i < list->size(); ++i) {
            const int index = static_cast<int>(i);
            auto texture = pending(type, index);
            if (!texture) continue;
            shop->ApplyItem(character, CharacterItemType::Glasses, type == CharacterItemType::Glasses ? index : -1);
            shop->ApplyItem(character, CharacterItemType::Hair, type == CharacterItemType::Hair ? index : -1);
            frameItem(*camera, (*list)[i], home);
            capture->capture(runtime(), *camera, texture);
            drew = true;
        }
    }
    camera->transform().setPosition(home.position);
    camera->transform().setRotation(home.rotation);
    for (MeshRenderer* r : hidden) r->setEnabled(true);
    return drew;
}

} // namespace limber

#pragma once
// On the root object of a dressable character: one rigged body (the first
// SkinnedMeshRenderer below, skin material in slot 0, eye material in slot 1)
// that wears at most one Outfit per slot. The system keeps the registry of
// worn pieces, binds a skinned piece onto the body's own skeleton or hangs a
// rigid piece on a named bone, gives pieces that show skin the character's
// skin material, keeps one render box for body and pieces, drives the body
// shape (blend shapes, bone scales, eye sockets, eye-material values) and
// loads or saves the whole look from or to a LUMO_CharacterObject.
//   {"type": "OutfitSystem", "fields": {"characterData": "Boy_Sporty", "Gender": 0, "height": 0.02}}
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/character/BodyShape.h"
#include "game/character/OutfitChangedEvent.h"
#include "game/character/OutfitType.h"

#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace limber {

class LUMO_CharacterObject;
class Outfit;
class SkinnedMeshRenderer;

// One registry entry: a slot and the piece worn there (none once emptied, dead once destroyed).
struct OutfitEntry {
    OutfitType type = OutfitType::Face;
    Ref<SceneObject> piece;
};

class OutfitSystem : public Component {
public:
    // Blend-shape indexes of the body that the shape parameters drive.
    enum BodyShape : int {
        GenderShape = 0,
        FaceShapeShape = 1,
        LashShape = 2,
        BrowShape = 36,
        NoseBridgeShape = 37,
        NoseWidthShape = 38,
        NoseDownShape = 39,
        NoseUpShape = 40,
        MouthWideShape = 41,
        MouthThinShape = 42,
        EyeDownShape = 43,
        EyeUpShape = 44,
        EyeSquareShape = 45,
        EarTipShape = 46,
    };

    std::shared_ptr<LUMO_CharacterObject> characterData;
    std::shared_ptr<LUMO_CharacterObject> _characterData;
    Ref<SkinnedMeshRenderer> CharacterBody;
    std::shared_ptr<Material> CharacterMaterial;
    Bounds CharacterRenderBounds;
    // In the order the slots were first registered.
    std::vector<OutfitEntry> Outfits;

    LIMBER_BODY_SHAPE(LIMBER_BODY_SHAPE_MEMBER)

    Ref<SceneObject> eyeSocket_L;
    Ref<SceneObject> eyeSocket_R;
    Ref<SceneObject> root;
    Ref<SceneObject> head;
    Ref<SceneObject> leftsShoulder;
    Ref<SceneObject> rightsShoulder;

    OutfitChangedEvent OnOutfitChanged;
    bool initalized = false;

    void LoadFromObject();
    void LoadFromObject(std::shared_ptr<LUMO_CharacterObject> saveData);
    void SaveToObject();

    void AttachSkinnedOutfit(Outfit* outfit);
    void RemoveOutfit(OutfitType type, bool destory);
    void RemoveOutfit(Outfit* outfit, bool destory);
    void RemoveAllOutfits();
    // How a worn piece is destroyed: it goes at the end of the frame like any
    // destroyed object, but is switched off at once (its disabled moment runs
    // now), so that the rest of this frame, a picture taken in it included,
    // already shows the character without it.
    void discard(SceneObject& piece);

    bool CheckIfOutfitExists(OutfitType type) const;
    // The worn piece's transform; none when the slot has no entry, is empty or its piece is gone.
    Transform* GetOutfit(OutfitType outfitType) const;
    // Every entry's transform in registry order; empty and gone entries give none.
    std::vector<Transform*> GetOutfits() const;
    SkinnedMeshRenderer* GetCharacterBody() const;

    void UpdateCharacterBounds();
    void SetSkin(std::shared_ptr<Material> value, bool isInstance);
    void SetEyes(std::shared_ptr<Material> value);
    void SetAccessories(std::shared_ptr<const Texture> accessory);

    void SetGender(float value);
    void SetChest(float value);
    void SetFace(float value);
    void SetHeight(float value);
    void SetHeadSize(float value);
    void SetShoulderWidth(float value);
    void SetBrowThickness(float value);
    void SetLashLength(float value);
    void SetEyePositionHeight(float value);
    void SetEyePositionWidth(float value);
    void SetEyePositionDepth(float value);
    void SetEyeScaleHeight(float value);
    void SetEyeScaleWidth(float value);
    void SetEyeScaleDepth(float value);
    void SetEyeTilt(float value);
    void SetEyeSocketPosition(glm::vec3 value);
    void SetEyeSocketScale(glm::vec3 value);
    void SetEarElf(float value);
    void SetEyeUp(float value);
    void SetEyeDown(float value);
    void SetEyeSquare(float value);
    void SetNoseBridge(float value);
    void SetNoseWidth(float value);
    void SetNoseUp(float value);
    void SetNoseDown(float value);
    void SetMouthThin(float value);
    void SetMouthWide(float value);
    void SetPupilSize(float value);
    void SetIrisSize(float value);
    void SetIrisOuterSize(float value);
    void SetIrisInnerSize(float value);
    void SetIrisOffsetWidth(float value);
    void SetIrisOffsetHeight(float value);

    void SetBlendShapes();
    void ApplyBodyTransforms();
    void SetEyesTransforms();
    void GetBoneTransform();

    // The body's chest blend shape ("Body.Chest"), which follows ChestSize; -1 when the body has none.
    int bodyChestShape() const { return bodyChestShape_; }

    void onCreate() override;
    void onStart() override;

private:
    struct NamedBone {
        std::string_view name;
        size_t index;
    };
    // AttachSkinnedOutfit's look-up of the body's bones by name, kept between pieces and
    // built again when the body's bone names change (it holds its own copy of them).
    struct BodyBoneIndex {
        std::vector<std::string> names;  // per body bone; empty where it has none
        std::vector<char> present;       // the body has a bone there
        std::vector<char> lastOfName;    // no later body bone has the same name
        std::vector<NamedBone> sorted;   // by name, views of `names`
    };
    BodyBoneIndex bodyBones_;
    const BodyBoneIndex& bodyBoneIndex(const SkinnedMeshRenderer& body);
    // The body bone that a piece bone named `name`, at `at` in its own list, binds to: the last of the name.
    const Ref<SceneObject>* bodyBoneFor(const SkinnedMeshRenderer& body, const std::string& name, size_t at) const;
    OutfitEntry* findEntry(OutfitType type);
    const OutfitEntry* findEntry(OutfitType type) const;
    static bool live(const Ref<SceneObject>& piece);
    void setBodyShape(int index, float value, float& field);
    // The eye material (the body's own material in slot 1), or none.
    Material* eyeMaterial();

    int bodyChestShape_ = -1;
};

} // namespace limber

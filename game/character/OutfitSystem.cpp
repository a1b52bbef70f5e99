/*
 * Keeps the registry of worn pieces, grafts each new piece onto the body's skeleton and pushes the
 * look (skin, shape weights, bone scales, eye sockets) to the body and, where it applies, to the
 * pieces. onCreate must run first: it finds the body, its bones and its chest shape, and until it
 * sets initalized AttachSkinnedOutfit does nothing; onStart then loads the record. Attaching goes
 * through slot, skin material, binding, bounds and weights before OnOutfitChanged fires. Weights,
 * scales and socket values are stored in fields, so SetBlendShapes, ApplyBodyTransforms and
 * SetEyesTransforms can replay them at will.
 */
#include "game/character/OutfitSystem.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/anim/SkirtDrape.h"
#include "engine/core/Runtime.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/MaterialRole.h"
#include "game/character/Outfit.h"

#include <glm/gtc/quaternion.hpp>

namespace limber {

namespace {

SkinnedMeshRenderer* firstSkinned(SceneObject& object) { return object.getComponentInChildren<SkinnedMeshRenderer>(); }

// A renderer without a mesh counts as having no shapes, so callers can test for a shape index
// without checking the mesh.
int blendShapeCount(const SkinnedMeshRenderer& r) { return r.sharedMesh() ? r.sharedMesh()->blendShapeCount() : 0; }

// Gives the first bone of that name, where bodyBoneFor gives the last; the two differ only when
// the body repeats a name.
SceneObject* boneNamed(const std::vector<Ref<SceneObject>>& bones, const std::string& name) {
    for (const auto& b : bones)
        if (b && b->name() == name) return b.get();
    return nullptr;
}

// Where a piece bone with no namesake on the body goes: under the body bone of
// its nearest ancestor within the piece that has one (else the body's root
// bone), in the same place relative to it, so that its vertices keep following
// the body instead of a destroyed bone.
void adoptBone(SceneObject& bone, SceneObject& piece, const std::vector<Ref<SceneObject>>& bodyBones, SceneObject* bodyRoot) {
    // The climb starts at the parent, because the bone itself is known to have no namesake, and
    // stops at the piece's root object, whose own name is not tried.
    Transform* pieceAncestor = bone.transform().parent();
    SceneObject* bodyAncestor = nullptr;
    for (; pieceAncestor; pieceAncestor = pieceAncestor->parent()) {
        if (&pieceAncestor->sceneObject() == &piece) break;
        if ((bodyAncestor = boneNamed(bodyBones, pieceAncestor->sceneObject().name()))) break;
    }
    // With no matching ancestor the piece's root stands in for the body's root bone, so the bone
    // keeps the offset it had from the piece's origin.
    if (!bodyAncestor) {
        bodyAncestor = bodyRoot;
        pieceAncestor = &piece.transform();
    }
    // A body without a root bone offers nothing to hang from, so the bone then stays where it is.
    if (!bodyAncestor || !pieceAncestor) return;
    // Measured before the reparenting below changes the bone's world matrix. With plain
    // translations, an ancestor at x = 2 and a bone at x = 5 give 3, which becomes the bone's
    // local x under the body's bone.
    glm::mat4 relative = glm::inverse(pieceAncestor->worldMatrix()) * bone.transform().worldMatrix();
    bone.transform().setParent(&bodyAncestor->transform(), false);
    // The first three columns are the bone's axes and their lengths its scale: a column (0, 2, 0)
    // gives scale 2 and, once divided, the unit axis (0, 1, 0) that quat_cast needs.
    const glm::vec3 axes[3] = {glm::vec3(relative[0]), glm::vec3(relative[1]), glm::vec3(relative[2])};
    glm::vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    // Keeps the divisions below away from zero; one collapsed axis resets all three scales to 1.
    if (scale.x < 1e-6f || scale.y < 1e-6f || scale.z < 1e-6f) scale = glm::vec3(1.f);
    const glm::mat3 rotation{axes[0] / scale.x, axes[1] / scale.y, axes[2] / scale.z};
    bone.transform().setLocalPosition(glm::vec3(relative[3]));
    bone.transform().setLocalRotation(glm::quat_cast(rotation));
    bone.transform().setLocalScale(scale);
}

} // namespace

// A destroyed piece can still be referenced until the frame ends, so a set reference alone does
// not mean that the piece is worn.
bool OutfitSystem::live(const Ref<SceneObject>& piece) { return piece && !piece->isBeingDestroyed(); }

// The pointer goes into Outfits and is stale once that vector grows or is cleared, so use it
// before running code that may do either.
OutfitEntry* OutfitSystem::findEntry(OutfitType type) {
    for (auto& e : Outfits)
        if (e.type == type) return &e;
    return nullptr;
}

const OutfitEntry* OutfitSystem::findEntry(OutfitType type) const {
    for (auto& e : Outfits)
        if (e.type == type) return &e;
    return nullptr;
}

// ---- moments ---------------------------------------------------------------

void OutfitSystem::onCreate() {
    // The body comes first because the three calls at the end have nothing to act on without it.
    SkinnedMeshRenderer* body = firstSkinned(sceneObject());
    CharacterBody.reset(body);
    if (body) {
        // The shared box starts as the body's own and is widened by each skinned piece that is
        // attached; removing a piece does not shrink it.
        CharacterRenderBounds = body->localBounds();
        const auto& shared = body->sharedMaterials();
        CharacterMaterial = shared.empty() ? nullptr : shared[0];
        if (const auto& mesh = body->sharedMesh(); mesh && mesh->blendShapeCount() > 0) {
            // The chest shape carries the prefix of shape 0, as the pieces' follow rule pairs them.
            const std::string& first = mesh->blendShapeName(0);
            // A first shape named "Body.Gender" gives the prefix "Body" and so a search for
            // "Body.Chest". A name without a dot is used whole, since find then returns npos.
            bodyChestShape_ = mesh->blendShapeIndex(first.substr(0, first.find('.')) + ".Chest");
        }
    } else {
        Log::warning("OutfitSystem on \"" + sceneObject().path() + "\" finds no skinned body below it; pieces are not attached");
    }
    GetBoneTransform();
    SetBlendShapes();
    SetEyesTransforms();
    // Set even when no body was found: pieces are then still registered, but neither bound to
    // bones nor hung on one.
    initalized = true;
}

// A character that is inactive in the hierarchy at this moment does not load its record here; a
// later LoadFromObject call has to do it.
void OutfitSystem::onStart() {
    if (sceneObject().activeInHierarchy()) LoadFromObject();
}

// ---- records ---------------------------------------------------------------

void OutfitSystem::LoadFromObject() {
    // _characterData remembers the last record read, so LoadCharacter runs once per newly assigned
    // record. Calling again with the same record only replays the current fields and does not undo
    // changes made since.
    if (characterData && characterData != _characterData) {
        characterData->LoadCharacter(transform());
        _characterData = characterData;
    }
    SetBlendShapes();
    SetEyesTransforms();
    ApplyBodyTransforms();
}

// A null record clears characterData, and the call then only reapplies the current fields.
void OutfitSystem::LoadFromObject(std::shared_ptr<LUMO_CharacterObject> saveData) {
    characterData = std::move(saveData);
    LoadFromObject();
}

void OutfitSystem::SaveToObject() {
    if (!characterData) {
        Log::warning("Character Data Field is empty. Please provide a LUMO_CharacterObject to " + sceneObject().name());
        return;
    }
    characterData->SaveCharacter(*this);
}

// ---- attaching and removing ---------------------------------------------------

void OutfitSystem::AttachSkinnedOutfit(Outfit* outfit) {
    // A piece offered before onCreate has finished is ignored, not queued.
    if (!initalized || !outfit) return;
    SceneObject& piece = outfit->sceneObject();
    // A piece replaced or removed earlier in the frame still gets its first frame; it must not come back.
    if (piece.isBeingDestroyed()) return;
    // The slot has three cases: the same piece again only raises the event, another live piece is
    // swapped out, and an emptied or dead entry is reused, which keeps the slot's place in
    // Outfits.
    if (OutfitEntry* entry = findEntry(outfit->Type)) {
        if (live(entry->piece)) {
            if (entry->piece.get() == &piece) {
                OnOutfitChanged.invoke(outfit);
                return;
            }
            // The slot refers to the new piece before the old one's disabled moment runs.
            Ref<SceneObject> occupant = entry->piece;
            // occupant keeps hold of the old piece across this reset. The entry is not touched
            // after discard, since code run by the disabled moment could change Outfits and leave
            // the pointer stale.
            entry->piece.reset(&piece);
            discard(*occupant);
        } else {
            entry->piece.reset(&piece);
        }
    } else {
        Outfits.push_back({outfit->Type, Ref<SceneObject>(&piece)});
    }

    SkinnedMeshRenderer* body = CharacterBody.get();
    // SetSkin keeps CharacterMaterial current, so a piece put on after a skin change still matches
    // the body.
    SkinnedMeshRenderer* skinned = firstSkinned(piece);
    if (skinned && hasMaterialRole(skinned->sharedMaterial().get(), "Skin", piece))
        skinned->setSharedMaterial(CharacterMaterial);

    // An AttachPoint wins over skinning: a skinned piece that names one is hung on that bone as a
    // rigid object and its own bones are left alone.
    if (!outfit->AttachPoint.empty() || !skinned) {
        if (outfit->AttachPoint.empty()) {
            Log::warning("Outfit piece \"" + piece.path() +
                         "\" has no skinned renderer and no AttachPoint; it is worn where it was created");
        } else {
            // A missing body ends in the same warning as an unknown bone name.
            SceneObject* bone = body ? boneNamed(body->bones, outfit->AttachPoint) : nullptr;
            if (!bone) {
                Log::warning("Outfit piece \"" + piece.path() + "\": AttachPoint \"" + outfit->AttachPoint +
                             "\" names no bone of the body; it is worn where it was created");
            } else {
                Transform& t = piece.transform();
                // World position and rotation are copied from the bone, so the piece lands exactly
                // on it wherever it was created. Local scale 1 lets the bone's scale act on the
                // piece: on a head scaled to 1.1, a hat is 1.1 times as large too.
                t.setParent(&bone->transform());
                t.setPosition(bone->transform().position());
                t.setRotation(bone->transform().rotation());
                t.setLocalScale(glm::vec3(1.f));
            }
        }
    } else if (!outfit->Initalized && body) {
        // Initalized allows this only once per piece. On a second pass the piece's list would
        // already hold the body's bones, each would match itself, and the loop at the end would
        // destroy the body's skeleton.
        std::vector<Ref<SceneObject>> rebound = skinned->bones;
        const std::vector<Ref<SceneObject>> own = skinned->bones;
        std::vector<bool> matched(rebound.size(), false);
        // bodyBoneFor reads the index without checking it against the body, so it has to be
        // brought up to date first.
        bodyBoneIndex(*body);
        // For piece bones Hips, Spine and Ribbon on a body with only the first two, rebound ends
        // as the body's Hips, the body's Spine and the piece's own Ribbon, which stays unmatched.
        for (size_t i = 0; i < rebound.size(); ++i) {
            if (!rebound[i]) continue;
            const Ref<SceneObject>* namesake = bodyBoneFor(*body, rebound[i]->name(), i);
            if (!namesake) continue;
            rebound[i] = *namesake;
            matched[i] = true;
        }
        // A skirt's panels are the piece's own bones: they go under the body's hips unremarked.
        const SkirtDrape* drape = skinned->sceneObject().getComponent<SkirtDrape>();
        // Has to run before the matched bones are destroyed: adoptBone climbs through them for
        // names and matrices, and an unmatched bone left below one would hang from a destroyed
        // object.
        for (size_t i = 0; i < own.size(); ++i) {
            if (matched[i] || !own[i]) continue;
            if (!drape || !drape->ownsBone(own[i].get()))
                Log::warning("Outfit piece \"" + piece.path() + "\": bone \"" + own[i]->name() +
                             "\" has no namesake on the body; it is kept under the body's nearest matching bone");
            // Parents without a namesake are skipped in the climb, so a chain of unmatched bones
            // ends up side by side under one body bone.
            adoptBone(*own[i], piece, body->bones, body->rootBone.get());
            // The bone now sits outside the piece's hierarchy, so the outfit keeps a list of those
            // that belong to it.
            outfit->adoptedBones.push_back(own[i]);
        }
        skinned->bones = std::move(rebound);
        skinned->rootBone = body->rootBone;
        // Only originals replaced by a body bone go; the renderer no longer refers to them.
        for (size_t i = 0; i < own.size(); ++i)
            if (matched[i] && own[i]) runtime().destroy(own[i].get());
        outfit->Initalized = true;
    }

    if (skinned) {
        // Takes the union of both boxes: a body from y = 0 to 1.8 and a hat from 1.6 to 2.0 give 0
        // to 2.0. The piece's own box must be read before UpdateCharacterBounds overwrites it.
        Bounds b = skinned->localBounds();
        CharacterRenderBounds = Bounds::fromMinMax(glm::min(CharacterRenderBounds.min(), b.min()),
                                                   glm::max(CharacterRenderBounds.max(), b.max()));
        UpdateCharacterBounds();
    }
    // The new piece's mesh does not yet carry the character's weights, so both are sent round
    // again before listeners hear of the change.
    SetGender(Gender);
    SetChest(ChestSize);
    OnOutfitChanged.invoke(outfit);
}

const OutfitSystem::BodyBoneIndex& OutfitSystem::bodyBoneIndex(const SkinnedMeshRenderer& body) {
    // Compares the stored names with the body's and rebuilds only on a difference, so several
    // pieces in a row share one sort. Names suffice, because the index holds positions and
    // bodyBoneFor takes the bone itself from the body's current list.
    BodyBoneIndex& index = bodyBones_;
    const auto& bones = body.bones;
    bool same = index.names.size() == bones.size();
    for (size_t k = 0; same && k < bones.size(); ++k)
        same = bones[k] ? index.present[k] && index.names[k] == bones[k]->name() : !index.present[k];
    if (same) return index;
    index.names.assign(bones.size(), std::string());
    index.present.assign(bones.size(), 0);
    index.lastOfName.assign(bones.size(), 0);
    index.sorted.clear();
    // All names are in place before sorted takes views of them; changing names afterwards would
    // leave those views dangling.
    for (size_t k = 0; k < bones.size(); ++k)
        if (bones[k]) {
            index.names[k] = bones[k]->name();
            index.present[k] = 1;
        }
    for (size_t k = 0; k < bones.size(); ++k)
        if (index.present[k]) index.sorted.push_back({index.names[k], k});
    // The stable sort keeps equal names in body order. Bones Hips, Tail, Spine, Tail sort to
    // positions 0, 2, 1, 3, and lastOfName is then set for 0, 2 and 3 but not for the first Tail.
    std::stable_sort(index.sorted.begin(), index.sorted.end(), [](const NamedBone& a, const NamedBone& b) { return a.name < b.name; });
    // Equal names sit together in body order: the last of each run is the one a scan in order keeps.
    for (size_t s = 0; s < index.sorted.size(); ++s)
        if (s + 1 == index.sorted.size() || index.sorted[s + 1].name != index.sorted[s].name) index.lastOfName[index.sorted[s].index] = 1;
    return index;
}

const Ref<SceneObject>* OutfitSystem::bodyBoneFor(const SkinnedMeshRenderer& body, const std::string& name, size_t at) const {
    // The position is only a hint, and a wrong one costs a search. The lastOfName test makes the
    // shortcut agree with that search: with Tail at 1 and 3, a piece's Tail at 1 still binds to 3.
    const BodyBoneIndex& index = bodyBones_;
    // A piece made on the body's skeleton lists its bones in the body's order.
    if (at < index.names.size() && index.present[at] && index.lastOfName[at] && index.names[at] == name) return &body.bones[at];
    // upper_bound lands just past the last entry of the name, so the entry before it is the wanted
    // one if the name exists. Among Hips, Spine and Tail, "Skirt" lands on Spine; the entry before
    // is Hips, so the result is null.
    auto after = std::upper_bound(index.sorted.begin(), index.sorted.end(), std::string_view(name),
                                  [](std::string_view n, const NamedBone& b) { return n < b.name; });
    if (after == index.sorted.begin() || std::prev(after)->name != name) return nullptr;
    return &body.bones[std::prev(after)->index];
}

// With destory false the piece stays worn and registered, and only the event fires. Otherwise the
// slot is emptied before discard, so the disabled moment already finds it free; the entry itself
// stays for reuse.
void OutfitSystem::RemoveOutfit(OutfitType type, bool destory) {
    if (OutfitEntry* entry = findEntry(type); entry && destory && live(entry->piece)) {
        Ref<SceneObject> piece = entry->piece;
        entry->piece.reset();
        discard(*piece);
    }
    OnOutfitChanged.invoke(nullptr);
}

// Goes by slot: whatever piece is worn in this outfit's slot is removed, even if it is another
// one.
void OutfitSystem::RemoveOutfit(Outfit* outfit, bool destory) {
    if (!outfit) return;
    RemoveOutfit(outfit->Type, destory);
}

void OutfitSystem::RemoveAllOutfits() {
    // Works on a copy with the registry already cleared, so code run by the disabled moments sees
    // no worn pieces and cannot disturb the loops.
    auto snapshot = Outfits;
    Outfits.clear();
    // All are marked first, so that switching one off never switches another back on.
    for (auto& e : snapshot)
        if (live(e.piece)) runtime().destroy(e.piece.get());
    // Tests only the reference, because live() is false for the pieces just marked.
    for (auto& e : snapshot)
        if (e.piece) e.piece->setActive(false);
    OnOutfitChanged.invoke(nullptr);
}

// Marking comes before switching off, so the disabled moment already sees the piece as no longer
// live.
void OutfitSystem::discard(SceneObject& piece) {
    runtime().destroy(&piece);
    piece.setActive(false);
}

// ---- queries ---------------------------------------------------------------

bool OutfitSystem::CheckIfOutfitExists(OutfitType type) const {
    const OutfitEntry* e = findEntry(type);
    // Stricter than GetOutfit: a live piece that has been switched off counts as absent here,
    // though GetOutfit still returns it.
    return e && live(e->piece) && e->piece->activeSelf();
}

Transform* OutfitSystem::GetOutfit(OutfitType outfitType) const {
    const OutfitEntry* e = findEntry(outfitType);
    return e && live(e->piece) ? &e->piece->transform() : nullptr;
}

std::vector<Transform*> OutfitSystem::GetOutfits() const {
    std::vector<Transform*> out;
    out.reserve(Outfits.size());
    for (auto& e : Outfits) out.push_back(live(e.piece) ? &e.piece->transform() : nullptr);
    return out;
}

SkinnedMeshRenderer* OutfitSystem::GetCharacterBody() const { return CharacterBody.get(); }

void OutfitSystem::UpdateCharacterBounds() {
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    body->setLocalBounds(CharacterRenderBounds);
    for (auto& e : Outfits)
        if (live(e.piece))
            if (SkinnedMeshRenderer* s = firstSkinned(*e.piece)) s->setLocalBounds(CharacterRenderBounds);
}

// ---- skin, eyes, accessory -------------------------------------------------------

void OutfitSystem::SetSkin(std::shared_ptr<Material> value, bool) {
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    // The body takes the material first, since the next line moves value away.
    body->setMaterial(value);
    CharacterMaterial = std::move(value);
    for (auto& e : Outfits) {
        if (!live(e.piece)) continue;
        SkinnedMeshRenderer* s = firstSkinned(*e.piece);
        // Pieces whose current material does not have the skin role keep their own.
        if (s && hasMaterialRole(s->material().get(), "Skin", *e.piece)) s->setMaterial(CharacterMaterial);
    }
}

void OutfitSystem::SetEyes(std::shared_ptr<Material> value) {
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    // Edits a copy and sets the whole list back. A list of one entry grows to two so that slot 1
    // exists; an empty one gets a null slot 0.
    auto list = body->sharedMaterials();
    if (list.size() < 2) list.resize(2);
    list[1] = std::move(value);
    body->setSharedMaterials(std::move(list));
}

void OutfitSystem::SetAccessories(std::shared_ptr<const Texture> accessory) {
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    auto skin = body->material();
    skin->setTexture("_Accessory", std::move(accessory));
    // Going through SetSkin makes this material the CharacterMaterial as well, so pieces that show
    // skin get the accessory too.
    SetSkin(skin, false);
}

Material* OutfitSystem::eyeMaterial() {
    SkinnedMeshRenderer* body = CharacterBody.get();
    // The count is checked before slot 1 is indexed, so a body with fewer than two materials gives
    // null.
    if (!body || body->sharedMaterials().size() < 2) return nullptr;
    return body->materials()[1].get();
}

// ---- shape parameters -------------------------------------------------------

void OutfitSystem::SetGender(float value) {
    // Stored before the body is looked for, so the value is kept even when there is nothing to
    // apply it to.
    Gender = value;
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    body->setBlendShapeWeight(GenderShape, Gender);
    for (auto& e : Outfits) {
        if (!live(e.piece)) continue;
        SkinnedMeshRenderer* s = firstSkinned(*e.piece);
        // Pieces follow by position: shape 0 takes the gender weight and shape 1 the chest weight,
        // so a piece with a single shape follows gender only.
        if (s && blendShapeCount(*s) >= 1) s->setBlendShapeWeight(0, Gender);
    }
}

void OutfitSystem::SetChest(float value) {
    ChestSize = value;
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    // On the body index 1 is the face shape, so the chest weight uses the index that onCreate
    // found by name.
    if (bodyChestShape_ >= 0) body->setBlendShapeWeight(bodyChestShape_, ChestSize);
    for (auto& e : Outfits) {
        if (!live(e.piece)) continue;
        SkinnedMeshRenderer* s = firstSkinned(*e.piece);
        if (s && blendShapeCount(*s) >= 2) s->setBlendShapeWeight(1, ChestSize);
    }
}

void OutfitSystem::setBodyShape(int index, float value, float& field) {
    // Without a body the field is left unchanged too, unlike in SetGender and SetChest.
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    field = value;
    body->setBlendShapeWeight(index, value);
}

void OutfitSystem::SetFace(float value) { setBodyShape(FaceShapeShape, value, FaceShape); }
void OutfitSystem::SetLashLength(float value) { setBodyShape(LashShape, value, LashLength); }
void OutfitSystem::SetBrowThickness(float value) { setBodyShape(BrowShape, value, BrowSize); }
void OutfitSystem::SetNoseBridge(float value) { setBodyShape(NoseBridgeShape, value, NoseBridgeAngle); }
void OutfitSystem::SetNoseWidth(float value) { setBodyShape(NoseWidthShape, value, NoseWidth); }
void OutfitSystem::SetNoseDown(float value) { setBodyShape(NoseDownShape, value, NoseDown); }
void OutfitSystem::SetNoseUp(float value) { setBodyShape(NoseUpShape, value, NoseUp); }
void OutfitSystem::SetMouthWide(float value) { setBodyShape(MouthWideShape, value, MouthWide); }
void OutfitSystem::SetMouthThin(float value) { setBodyShape(MouthThinShape, value, MouthThin); }
void OutfitSystem::SetEyeDown(float value) { setBodyShape(EyeDownShape, value, EyeDown); }
void OutfitSystem::SetEyeUp(float value) { setBodyShape(EyeUpShape, value, EyeUp); }
void OutfitSystem::SetEyeSquare(float value) { setBodyShape(EyeSquareShape, value, EyeSquare); }
void OutfitSystem::SetEarElf(float value) { setBodyShape(EarTipShape, value, EarTipLength); }

// Feeds each stored field back through its own setter. A new shape parameter needs a line here, or
// loading a record will not show it on the body.
void OutfitSystem::SetBlendShapes() {
    SetGender(Gender);
    SetChest(ChestSize);
    SetFace(FaceShape);
    SetLashLength(LashLength);
    SetBrowThickness(BrowSize);
    SetEarElf(EarTipLength);
    SetEyeDown(EyeDown);
    SetEyeUp(EyeUp);
    SetEyeSquare(EyeSquare);
    SetNoseWidth(NoseWidth);
    SetNoseUp(NoseUp);
    SetNoseDown(NoseDown);
    SetNoseBridge(NoseBridgeAngle);
    SetMouthWide(MouthWide);
    SetMouthThin(MouthThin);
}

void OutfitSystem::GetBoneTransform() {
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    // Only bones in the renderer's list are considered. A repeated name leaves the last one, and a
    // name that is not found leaves its reference as it was.
    for (const auto& b : body->bones) {
        if (!b) continue;
        const std::string& n = b->name();
        if (n == "Root") root = b;
        else if (n == "Head") head = b;
        else if (n == "LeftShoulder") leftsShoulder = b;
        else if (n == "RightShoulder") rightsShoulder = b;
        else if (n == "SocketLeft") eyeSocket_L = b;
        else if (n == "SocketRight") eyeSocket_R = b;
    }
}

void OutfitSystem::ApplyBodyTransforms() {
    // The fields are offsets from a scale of 1: height 0.02 scales the root to 1.02.
    if (root) root->transform().setLocalScale(glm::vec3(1.f + height));
    // Taking height off offsets the root's scale for a head below it: with height 0.02 and
    // headSize 0 the head gets 0.98, and 1.02 * 0.98 is about 1, so a taller body keeps nearly the
    // same head.
    if (head) head->transform().setLocalScale(glm::vec3(1.f + headSize - height));
    glm::vec3 shoulders(1.f + shoulderWidth, 1.f + shoulderWidth, 1.f);
    if (leftsShoulder) leftsShoulder->transform().setLocalScale(shoulders);
    if (rightsShoulder) rightsShoulder->transform().setLocalScale(shoulders);
}

// Reapplies all the scales, because the head's depends on height as well.
void OutfitSystem::SetHeight(float value) {
    height = value;
    ApplyBodyTransforms();
}
void OutfitSystem::SetHeadSize(float value) {
    headSize = value;
    ApplyBodyTransforms();
}
void OutfitSystem::SetShoulderWidth(float value) {
    shoulderWidth = value;
    ApplyBodyTransforms();
}

void OutfitSystem::SetEyesTransforms() {
    SkinnedMeshRenderer* body = CharacterBody.get();
    if (!body) return;
    // Looks the sockets up again if either is missing; unless both are found, neither is moved.
    if (!eyeSocket_L || !eyeSocket_R) {
        for (const auto& b : body->bones)
            if (b && b->name() == "SocketLeft") eyeSocket_L = b;
        for (const auto& b : body->bones)
            if (b && b->name() == "SocketRight") eyeSocket_R = b;
    }
    if (!eyeSocket_L || !eyeSocket_R) return;
    Transform& left = eyeSocket_L->transform();
    Transform& right = eyeSocket_R->transform();
    left.setLocalPosition(EyeSocketPosition);
    // The right socket mirrors the left across local z: a z of 0.03 on the left becomes -0.03
    // here.
    right.setLocalPosition({EyeSocketPosition.x, EyeSocketPosition.y, -EyeSocketPosition.z});
    // The factor is pi / 180, so the field is in degrees: 10 becomes about 0.1745 radians.
    glm::quat tilt = glm::angleAxis(EyeSocketRotation * 0.017453292f, glm::vec3(0, 0, 1));
    left.setLocalRotation(tilt);
    right.setLocalRotation(tilt);
    left.setLocalScale(EyeSocketScale);
    right.setLocalScale(EyeSocketScale);
}

// This and the following socket setters change part of the stored placement and then replay all of
// it, so they can be called in any order.
void OutfitSystem::SetEyePositionHeight(float value) {
    EyeSocketPosition.y = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyePositionWidth(float value) {
    EyeSocketPosition.x = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyePositionDepth(float value) {
    EyeSocketPosition.z = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeScaleHeight(float value) {
    EyeSocketScale.y = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeScaleWidth(float value) {
    EyeSocketScale.x = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeScaleDepth(float value) {
    EyeSocketScale.z = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeTilt(float value) {
    EyeSocketRotation = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeSocketPosition(glm::vec3 value) {
    EyeSocketPosition = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeSocketScale(glm::vec3 value) {
    EyeSocketScale = value;
    SetEyesTransforms();
}

// The pupil and iris values go straight into the eye material and are kept in no field, so
// SetBlendShapes and SetEyesTransforms do not restore them after SetEyes puts in another material.
void OutfitSystem::SetPupilSize(float value) {
    if (Material* eye = eyeMaterial()) eye->setFloat("_PupilSize", value);
}
void OutfitSystem::SetIrisSize(float value) {
    if (Material* eye = eyeMaterial()) eye->setFloat("_IrisSize", value);
}
void OutfitSystem::SetIrisOuterSize(float value) {
    if (Material* eye = eyeMaterial()) eye->setFloat("_OuterIrisColorSharpness", value);
}
void OutfitSystem::SetIrisInnerSize(float value) {
    if (Material* eye = eyeMaterial()) eye->setFloat("_InnerIrisColorShapness", value);
}
void OutfitSystem::SetIrisOffsetWidth(float value) {
    if (Material* eye = eyeMaterial()) {
        // Width and height share one vector, so it is read back first and only one component is
        // replaced.
        glm::vec4 v = eye->getVector("_InnerIrisColorOffset");
        v.x = value;
        eye->setVector("_InnerIrisColorOffset", v);
    }
}
void OutfitSystem::SetIrisOffsetHeight(float value) {
    if (Material* eye = eyeMaterial()) {
        glm::vec4 v = eye->getVector("_InnerIrisColorOffset");
        v.y = value;
        eye->setVector("_InnerIrisColorOffset", v);
    }
}

LIMBER_COMPONENT(OutfitSystem) {
    // LoadFromObject is overloaded, so the cast below picks the version without arguments. Each
    // operation registered here takes either nothing or one float.
    type.field("characterData", &OutfitSystem::characterData);
// Expands once per entry of the LIMBER_BODY_SHAPE list, which also declares the members in the
// class, so a parameter added there becomes a field here too.
#define LIMBER_BODY_SHAPE_FIELD(kind, name, initial, setter) type.field(#name, &OutfitSystem::name);
    LIMBER_BODY_SHAPE(LIMBER_BODY_SHAPE_FIELD)
#undef LIMBER_BODY_SHAPE_FIELD
    type.operation("LoadFromObject", static_cast<void (OutfitSystem::*)()>(&OutfitSystem::LoadFromObject))
        .operation("SaveToObject", &OutfitSystem::SaveToObject)
        .operation("RemoveAllOutfits", &OutfitSystem::RemoveAllOutfits)
        .operation("UpdateCharacterBounds", &OutfitSystem::UpdateCharacterBounds)
        .operation("SetBlendShapes", &OutfitSystem::SetBlendShapes)
        .operation("ApplyBodyTransforms", &OutfitSystem::ApplyBodyTransforms)
        .operation("SetEyesTransforms", &OutfitSystem::SetEyesTransforms)
        .operation("GetBoneTransform", &OutfitSystem::GetBoneTransform)
        .operation("SetGender", &OutfitSystem::SetGender)
        .operation("SetChest", &OutfitSystem::SetChest)
        .operation("SetFace", &OutfitSystem::SetFace)
        .operation("SetHeight", &OutfitSystem::SetHeight)
        .operation("SetHeadSize", &OutfitSystem::SetHeadSize)
        .operation("SetShoulderWidth", &OutfitSystem::SetShoulderWidth)
        .operation("SetBrowThickness", &OutfitSystem::SetBrowThickness)
        .operation("SetLashLength", &OutfitSystem::SetLashLength)
        .operation("SetEyePositionHeight", &OutfitSystem::SetEyePositionHeight)
        .operation("SetEyePositionWidth", &OutfitSystem::SetEyePositionWidth)
        .operation("SetEyePositionDepth", &OutfitSystem::SetEyePositionDepth)
        .operation("SetEyeScaleHeight", &OutfitSystem::SetEyeScaleHeight)
        .operation("SetEyeScaleWidth", &OutfitSystem::SetEyeScaleWidth)
        .operation("SetEyeScaleDepth", &OutfitSystem::SetEyeScaleDepth)
        .operation("SetEyeTilt", &OutfitSystem::SetEyeTilt)
        .operation("SetEarElf", &OutfitSystem::SetEarElf)
        .operation("SetEyeUp", &OutfitSystem::SetEyeUp)
        .operation("SetEyeDown", &OutfitSystem::SetEyeDown)
        .operation("SetEyeSquare", &OutfitSystem::SetEyeSquare)
        .operation("SetNoseBridge", &OutfitSystem::SetNoseBridge)
        .operation("SetNoseWidth", &OutfitSystem::SetNoseWidth)
        .operation("SetNoseUp", &OutfitSystem::SetNoseUp)
        .operation("SetNoseDown", &OutfitSystem::SetNoseDown)
        .operation("SetMouthThin", &OutfitSystem::SetMouthThin)
        .operation("SetMouthWide", &OutfitSystem::SetMouthWide)
        .operation("SetPupilSize", &OutfitSystem::SetPupilSize)
        .operation("SetIrisSize", &OutfitSystem::SetIrisSize)
        .operation("SetIrisOuterSize", &OutfitSystem::SetIrisOuterSize)
        .operation("SetIrisInnerSize", &OutfitSystem::SetIrisInnerSize)
        .operation("SetIrisOffsetWidth", &OutfitSystem::SetIrisOffsetWidth)
        .operation("SetIrisOffsetHeight", &OutfitSystem::SetIrisOffsetHeight);
}

} // namespace limber

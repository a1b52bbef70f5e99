#include "engine/render/ProceduralBody.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/BodyMeshCache.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace limber {

namespace {

Transform* findBelow(Transform& at, const std::string& name) {
    if (at.sceneObject().name() == name) return &at;
    for (Transform* child : at.children())
        if (Transform* found = findBelow(*child, name)) return found;
    return nullptr;
}

// Bind matrices are composed from local matrices below the body's object, not
// taken from world matrices, so that the same rig placed anywhere gives exactly
// the same numbers and shares one mesh.
void collect(Transform& at, int parent, const glm::mat4& parentToMesh, std::vector<BodyBone>& bones,
             std::vector<Ref<SceneObject>>& refs) {
    auto index = static_cast<int>(bones.size());
    const glm::mat4 bind = parentToMesh * at.localMatrix();
    bones.push_back({at.sceneObject().name(), bind, parent, -1});
    refs.emplace_back(&at.sceneObject());
    if (parent >= 0 && bones[static_cast<size_t>(parent)].firstChild < 0) bones[static_cast<size_t>(parent)].firstChild = index;
    for (Transform* child : at.children()) collect(*child, index, bind, bones, refs);
}

} // namespace

SkinnedMeshRenderer* ProceduralBody::renderer() const { return sceneObject().getComponent<SkinnedMeshRenderer>(); }

void ProceduralBody::onCreate() { build(); }

void ProceduralBody::build() {
    // Worked out only for a warning: most builds have none.
    auto who = [this] { return "ProceduralBody on \"" + sceneObject().path() + "\": "; };
    // The search starts below this object: its own name may well be the skeleton's.
    Transform* root = nullptr;
    for (Transform* child : transform().children())
        if ((root = findBelow(*child, skeleton))) break;
    if (!root) {
        Log::warning(who() + "no bone \"" + skeleton + "\" below it; no body is built");
        return;
    }
    glm::mat4 toMesh(1.f);
    for (Transform* t = root->parent(); t && t != &transform(); t = t->parent()) toMesh = t->localMatrix() * toMesh;
    std::vector<BodyBone> bones;
    std::vector<Ref<SceneObject>> refs;
    bones.reserve(64);
    refs.reserve(64);
    collect(*root, -1, toMesh, bones, refs);

    // The same rig and shapes as a body built before (the last scene's) share its mesh.
    BodyMeshCache::Built built = BodyMeshCache::get(bones, sides, spacing, segments, blendShapes);
    for (const std::string& problem : built.problems) Log::warning(who() + problem);
    std::shared_ptr<const Mesh> mesh = std::move(built.mesh);

    SkinnedMeshRenderer* r = renderer();
    if (!r) r = sceneObject().addComponent<SkinnedMeshRenderer>();
    // Bounds travel with the root bone; the margin keeps raised arms and lifted feet inside.
    constexpr float margin = 0.5f;
    glm::mat4 meshToRoot = glm::inverse(root->worldMatrix()) * transform().worldMatrix();
    Bounds box = mesh->bounds().transformed(meshToRoot);
    box.extents += glm::vec3(margin);
    r->setLocalBounds(box);
    r->setSharedMesh(std::move(mesh));
    r->bones = std::move(refs);
    r->rootBone = &root->sceneObject();
}

LIMBER_COMPONENT(ProceduralBody) {
    type.field("skeleton", &ProceduralBody::skeleton)
        .field("segments", &ProceduralBody::segments)
        .field("blendShapes", &ProceduralBody::blendShapes)
        .field("sides", &ProceduralBody::sides)
        .field("spacing", &ProceduralBody::spacing);
}

} // namespace limber

#include "engine/render/ProceduralBody.h"

#include "engine/anim/SkirtDrape.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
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
    std::string who = "ProceduralBody on \"" + sceneObject().path() + "\": ";
    // The search starts below this object: its own name may well be the skeleton's.
    Transform* root = nullptr;
    for (Transform* child : transform().children())
        if ((root = findBelow(*child, skeleton))) break;
    if (!root) {
        Log::warning(who + "no bone \"" + skeleton + "\" below it; no body is built");
        return;
    }
    // Panels of an earlier build go first, so that the skeleton is read without them.
    for (const Ref<SceneObject>& panel : panels_)
        if (panel) runtime().destroyImmediate(panel.get());
    panels_.clear();
    glm::mat4 toMesh(1.f);
    for (Transform* t = root->parent(); t && t != &transform(); t = t->parent()) toMesh = t->localMatrix() * toMesh;
    BodyDescription description{{}, sides, spacing, segments, blendShapes};
    std::vector<Ref<SceneObject>> refs;
    collect(*root, -1, toMesh, description.bones, refs);

    // The same rig and shapes as a body built before (the last scene's) share its mesh.
    BodyMeshCache::Built built = BodyMeshCache::get(description);
    for (const std::string& problem : built.problems) Log::warning(who + problem);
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
    // A skirt's panels are bones of their own, hung on the bone the skirt hangs from.
    for (const BodyDrape& d : built.drapes)
        for (size_t k = 0; k < d.panels.size(); ++k) {
            SceneObject* hang = refs[static_cast<size_t>(d.bone)].get();
            SceneObject* panel = runtime().createObject(hang->name() + "Panel" + std::to_string(k), hang);
            panel->transform().setLocalPosition(d.panels[k].pivot);
            panels_.emplace_back(panel);
            refs.emplace_back(panel);
        }
    r->bones = std::move(refs);
    r->rootBone = &root->sceneObject();
    SkirtDrape* drape = sceneObject().getComponent<SkirtDrape>();
    if (!built.drapes.empty() && !drape) drape = sceneObject().addComponent<SkirtDrape>();
    if (drape) drape->setUp(built.drapes, *r);
}

LIMBER_COMPONENT(ProceduralBody) {
    type.field("skeleton", &ProceduralBody::skeleton)
        .field("segments", &ProceduralBody::segments)
        .field("blendShapes", &ProceduralBody::blendShapes)
        .field("sides", &ProceduralBody::sides)
        .field("spacing", &ProceduralBody::spacing);
}

} // namespace limber

/*
 * Builds a small character, outfit pieces and their skinned meshes in code. The character and the
 * skinned pieces use one mesh builder and lay their bones out as a chain with the spacing the mesh
 * has. Objects are filled in while switched off and switched on last, so components wake with
 * their mesh, bones and settings already in place.
 */
#include "tests/game/character/CharacterFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace limber::test {

std::shared_ptr<const Mesh> boneMesh(size_t bones, const std::vector<std::string>& shapes) {
    Mesh m;
    for (size_t b = 0; b < bones; ++b) {
        float y = static_cast<float>(b) * 0.1f;
        for (glm::vec3 p : {glm::vec3(0, y, 0), glm::vec3(0.05f, y, 0), glm::vec3(0, y + 0.05f, 0)}) {
            m.positions.push_back(p);
            m.boneIndices.emplace_back(b, 0, 0, 0);
            m.boneWeights.emplace_back(1, 0, 0, 0);
        }
        // Three vertices per bone: bone 2 owns vertices 6, 7 and 8.
        auto first = static_cast<std::uint32_t>(b * 3);
        m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
        // The bind pose undoes the height of the bone's triangle: bone 3 has its triangle at y =
        // 0.3 and a shift of -0.3, which puts the first corner at the bone's origin.
        m.bindPoses.push_back(glm::translate(glm::mat4(1.f), glm::vec3(0, -y, 0)));
    }
    // A blend shape needs one offset per vertex, so the shapes are added once the vertex count is
    // final.
    for (size_t s = 0; s < shapes.size(); ++s)
        m.blendShapes.push_back({shapes[s], std::vector<glm::vec3>(m.positions.size(), glm::vec3(0, 0.01f * static_cast<float>(s + 1), 0)), {}});
    m.recalculateNormals();
    m.recalculateBounds();
    return std::make_shared<const Mesh>(std::move(m));
}

TinyCharacter makeTinyCharacter(Runtime& runtime, const std::string& name, const std::vector<std::string>& shapes) {
    TinyCharacter c;
    c.root = runtime.createObject(name);
    c.root->setActive(false);
    SceneObject* parent = c.root;
    // Each bone is the child of the one before, sockets and shoulders included, so the order here
    // fixes both the hierarchy and the indices that tests use in bones.
    for (const char* bone : {"Root", "Head", "LeftShoulder", "RightShoulder", "SocketLeft", "SocketRight"}) {
        SceneObject* o = runtime.createObject(bone, parent);
        o->transform().setLocalPosition({0, 0.1f, 0});
        c.bones.push_back(o);
        parent = o;
    }
    c.body = c.root->addComponent<SkinnedMeshRenderer>();
    c.body->setSharedMesh(boneMesh(c.bones.size(), shapes));
    // The renderer's bones must be in the order of the mesh's bone indices, and both follow
    // c.bones.
    for (SceneObject* b : c.bones) c.body->bones.emplace_back(b);
    c.body->rootBone = c.bones[0];
    auto skin = std::make_shared<Material>("Tiny_Skin");
    skin->setColor("_SkinTone", {1, 0.8f, 0.7f, 1});
    auto eyes = std::make_shared<Material>("Tiny_Eyes");
    eyes->setColor("_ScleraColor", {1, 1, 1, 1});
    // Skin comes first and eyes second, the same order in which the record tests read the game
    // character's body.
    c.body->setSharedMaterials({skin, eyes});
    c.system = c.root->addComponent<OutfitSystem>();
    c.root->setActive(true);
    return c;
}

SceneObject* makePiece(Runtime& runtime, SceneObject* parent, const std::string& name, OutfitType type,
                       const std::function<void(SceneObject&, Outfit&)>& setup) {
    SceneObject* piece = runtime.createObject(name, parent);
    piece->setActive(false);
    auto* outfit = piece->addComponent<Outfit>();
    outfit->Type = type;
    if (setup) setup(*piece, *outfit);
    piece->setActive(true);
    return piece;
}

SceneObject* makeSkinnedPiece(Runtime& runtime, SceneObject* parent, const std::string& name, OutfitType type,
                              const std::vector<std::string>& boneNames, const std::string& material,
                              const std::vector<std::string>& shapes) {
    // Capturing by reference is fine here because makePiece calls the callback before it returns.
    return makePiece(runtime, parent, name, type, [&](SceneObject& piece, Outfit&) {
        auto* r = piece.addComponent<SkinnedMeshRenderer>();
        r->setSharedMesh(boneMesh(boneNames.size(), shapes));
        r->setSharedMaterial(std::make_shared<Material>(material));
        // The first bone hangs from the piece itself and each later one from the bone before it.
        // With no names the renderer gets no bones and no root bone.
        SceneObject* at = &piece;
        for (const std::string& b : boneNames) {
            at = runtime.createObject(b, at);
            at->transform().setLocalPosition({0, 0.1f, 0});
            r->bones.emplace_back(at);
        }
        if (!r->bones.empty()) r->rootBone = r->bones.front();
    });
}

} // namespace limber::test

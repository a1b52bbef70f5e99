#pragma once
// Small characters and pieces built in code, for the cases the game's own
// content never shows (broken pieces, odd bones), next to the game's rig.
#include "engine/core/Runtime.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace limber::test {

// A mesh of one triangle per bone, each vertex bound to its bone, with the named blend shapes
// (shape i moves every vertex by i + 1 centimetres up).
std::shared_ptr<const Mesh> boneMesh(size_t bones, const std::vector<std::string>& shapes);

struct TinyCharacter {
    SceneObject* root = nullptr;
    OutfitSystem* system = nullptr;
    SkinnedMeshRenderer* body = nullptr;
    std::vector<SceneObject*> bones; // Root, Head, LeftShoulder, RightShoulder, SocketLeft, SocketRight
};

// Bones in a chain under "Root"; the body carries the "Body.*" shapes and the skin and eye materials.
TinyCharacter makeTinyCharacter(Runtime& runtime, const std::string& name = "Tiny",
                                const std::vector<std::string>& shapes = {"Body.Gender", "Body.Face", "Body.Chest"});

// A piece built switched off, filled in by `setup`, then switched on under `parent` (so it attaches).
SceneObject* makePiece(Runtime& runtime, SceneObject* parent, const std::string& name, OutfitType type,
                       const std::function<void(SceneObject&, Outfit&)>& setup = {});
// A skinned piece carrying its own chain of bones with the given names.
SceneObject* makeSkinnedPiece(Runtime& runtime, SceneObject* parent, const std::string& name, OutfitType type,
                              const std::vector<std::string>& boneNames, const std::string& material = "Piece_Outfit",
                              const std::vector<std::string>& shapes = {});

} // namespace limber::test

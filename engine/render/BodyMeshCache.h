#pragma once
// Body meshes built once per description and shared: a scene load that brings
// the same rig with the same segments and shapes gets the mesh the previous
// load built (same object, same id), so nothing is rebuilt or uploaded again.
// The last few descriptions stay held between loads, when no scene holds them.
#include "engine/core/SharedValue.h"
#include "engine/render/BodyBlendShape.h"
#include "engine/render/BodyMeshBuilder.h"
#include "engine/render/BodySegment.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

struct BodyDescription {
    std::vector<BodyBone> bones; // with their bind matrices: another pose is another mesh
    int sides = 16;
    float spacing = 0.025f;
    std::vector<BodySegment> segments;
    std::vector<BodyBlendShape> blendShapes;

    friend bool operator==(const BodyDescription&, const BodyDescription&) = default;
};

class BodyMeshCache {
public:
    // Descriptions held when no scene holds their mesh.
    static constexpr size_t kept = 4;

    struct Built {
        std::shared_ptr<const Mesh> mesh;
        std::vector<std::string> problems; // what BodyMeshBuilder left out, for the caller to log
        std::vector<BodyDrape> drapes;     // the skirts' panels, whose bones follow the skeleton's
    };

    // The mesh of this description, built now when no held one matches.
    static Built get(const BodyDescription& description);
    // The same from its parts, which are copied only when a mesh is built from them
    // (a component's segments and shapes need not be copied to be looked up). Segments
    // and shapes that are the very values an entry last matched (a template's copies
    // share theirs) are not compared again: a shared value never changes.
    static Built get(const std::vector<BodyBone>& bones, int sides, float spacing,
                     const SharedValue<std::vector<BodySegment>>& segments,
                     const SharedValue<std::vector<BodyBlendShape>>& blendShapes);
    // Meshes built so far, for tests and benchmarks.
    static int builds();
};

} // namespace limber

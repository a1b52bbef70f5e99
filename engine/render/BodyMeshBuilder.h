#pragma once
// Builds one skinned mesh from a body description (BodySegment, BodyBlendShape)
// over a skeleton given as bones with their bind matrices. Each segment becomes a
// closed grid of rings with smooth normals; near its joints a vertex shares its
// weight with the neighbouring bone, so bends stay closed. Segments that cannot
// be built are left out, each with a line in problems().
#include "engine/render/BodyBlendShape.h"
#include "engine/render/BodySegment.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace limber {

struct BodyBone {
    std::string name;
    glm::mat4 bind{1.f}; // bone space to mesh space, in the pose the mesh is built in
    int parent = -1;     // index in the list, -1 for none
    int firstChild = -1;

    friend bool operator==(const BodyBone&, const BodyBone&) = default;
};

class BodyMeshBuilder {
public:
    static constexpr int maxSlots = 16;
    static constexpr int maxZones = 16;
    static constexpr int maxBlendShapes = 256;

    // `sides` caps the vertices round a ring; `spacing` is the wanted distance in metres between rings.
    BodyMeshBuilder(std::vector<BodyBone> bones, int sides, float spacing);

    // Mesh space is the space of the bind matrices; bind poses are their inverses.
    Mesh build(const std::vector<BodySegment>& segments, const std::vector<BodyBlendShape>& shapes);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Built {
        std::string label;
        int bone = -1;
        int slot = 0;
        glm::vec3 centre{0.f}; // halfway between the poles, in mesh space
        std::uint32_t firstVertex = 0;
        int rings = 0;   // ring count, poles included
        int columns = 0; // vertices round a ring, the seam doubled
        std::vector<bool> collapsed; // a ring shrunk to a point
    };

    int findBone(const std::string& name) const;
    void addSegment(const BodySegment& s, Mesh& mesh, std::vector<std::vector<std::uint32_t>>& slotIndices);
    void smoothNormals(const Built& b, const std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const;
    void addBlendShapes(const std::vector<BodyBlendShape>& shapes, Mesh& mesh);
    void applyEdit(const BodyShapeEdit& edit, const std::string& shapeName, const Mesh& mesh, std::vector<glm::vec3>& moved,
                   std::vector<bool>& touched);

    std::vector<BodyBone> bones_;
    int sides_;
    float spacing_;
    std::vector<Built> built_;
    std::vector<float> along_; // per vertex: 0 at the segment's start pole, 1 at its end pole
    std::vector<std::string> problems_;
};

} // namespace limber

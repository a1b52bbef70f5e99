#pragma once
// Builds one skinned mesh from a body description (BodySegment, BodyBlendShape)
// over a skeleton given as bones with their bind matrices. Each segment becomes a
// closed grid of rings with smooth normals; near its joints a vertex shares its
// weight with the neighbouring bone, so bends stay closed. Segments that cannot
// be built are left out, each with a line in problems().
#include "engine/render/BodyBlendShape.h"
#include "engine/render/BodySegment.h"
#include "engine/render/Mesh.h"

#include <array>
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

// A skirt's cloth hung in panels from its waist, each panel one extra bone that
// swings about its pivot on the waist so that the cloth clears the legs (see
// SkirtDrape). Everything is in the space of the bone the skirt hangs from.
struct DrapePanel {
    glm::vec3 pivot{0.f};  // on the waist
    glm::vec3 down{0.f};   // the skirt's axis, waist to hem
    glm::vec3 out{0.f};    // across the axis, away from it, through this panel
    glm::vec3 side{0.f};   // down x out: a swing about it turns down towards out
    float length = 0;      // pivot to hem
    float restAngle = 0;   // radians from down towards out, pivot to hem, as built
    // The cloth's own angle from down towards out, seen from the pivot, at (i + 1) / 8 of
    // the length: the flare over the hips stands further out than the line to the hem.
    std::array<float, 8> profile{};
    std::array<float, 2> spacing{}; // metres to the next panel at the waist and at the hem
    float slack = 0; // the swing the legs as built ask for, which the cloth as built already has

    friend bool operator==(const DrapePanel&, const DrapePanel&) = default;
};

struct BodyDrape {
    static constexpr int panelCount = 24;
    int bone = -1;                                   // the bone the cloth hangs from
    std::array<std::array<int, 3>, 2> legBones{};    // hip, knee and ankle bone of the left and the right leg; -1 for none
    glm::vec2 clear{0.1f, 0.07f};                    // metres kept round the thigh and round the shin
    int firstPanel = 0;                              // the bind pose (and bone) of panel 0; the others follow it
    std::vector<DrapePanel> panels;

    // Where the legs are, in the space of the bone the cloth hangs from: hip, knee and
    // ankle of the left and the right leg, `present` false for a bone the rig lacks.
    struct Legs {
        std::array<std::array<glm::vec3, 3>, 2> at{};
        std::array<std::array<bool, 3>, 2> present{};
    };
    // How far a panel swings past its rest, in radians, to clear legs placed so.
    float swing(const DrapePanel& panel, const Legs& at) const;

    friend bool operator==(const BodyDrape&, const BodyDrape&) = default;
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
    // The skirts' panels of the last build; their bones come after the skeleton's in the mesh's bind poses.
    const std::vector<BodyDrape>& drapes() const { return drapes_; }

    // One ring of a profile swept round a segment's axis.
    struct Ring {
        float axial;  // metres from the segment's start joint along its axis
        float radius; // before the cross section's aspect
    };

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
    const BodyDrape& addDrape(const BodySegment& s, int bone, std::array<int, 2> legs, glm::vec3 start, glm::vec3 u, glm::vec3 w,
                              glm::vec3 v, const std::vector<Ring>& rings);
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
    std::vector<BodyDrape> drapes_;
    std::vector<glm::mat4> panelBinds_; // mesh space, one per panel of every drape
};

} // namespace limber

/*
 * Turns shape descriptions into indexed triangle meshes and shares the results. Round shapes start
 * as a profile of rings that lathe sweeps around an axis; the ellipsoid and cylinder are made at
 * unit size and then stretched, while the capsule is swept at its real size. Boxes and planes are
 * laid out directly as quads. Each maker ends in finish, which names the mesh and computes its
 * bounds, so positions must be final by then. The build function puts a locked cache in front of
 * these makers.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace limber {

namespace {

// One circle of a swept profile. The normal is stored in profile terms, so lathe can turn it to
// any angle, and it stays defined at a pole where the radius is 0.
struct Ring {
    float axial;   // along the axis
    float radius;  // away from it
    glm::vec2 normal; // (radial, axial) components
};

// Splits the quad along its b-d diagonal. Corners must be passed in order around the quad, since
// swapping two would turn the face inwards.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // a-b along the first edge, a-d along the second; cross(b - a, d - a) faces out.
    m.indices.insert(m.indices.end(), {a, b, d, b, c, d});
}

// Sweeps a profile around an axis. With cross(u, v) = axis, going round in the
// direction of increasing angle and up the rings, the quads face outwards.
void lathe(Mesh& m, const glm::vec3& base, const glm::vec3& axis, const std::vector<Ring>& rings, int segments) {
    // Any helper not nearly parallel to the axis will do; the axis itself must be of unit length,
    // or u and v would not give true circles.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    glm::vec3 v = glm::cross(axis, u);
    auto start = static_cast<std::uint32_t>(m.positions.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        // The first vertex of each ring is repeated at the end, so 24 segments make 25 vertices.
        // The copies share a position but carry u = 0 and u = 1, which stops the texture from
        // running backwards across the last quad.
        for (int j = 0; j <= segments; ++j) {
            float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            glm::vec3 radial = std::cos(angle) * u + std::sin(angle) * v;
            const Ring& r = rings[i];
            // cos(pi/2) is a hair below zero in floats; a negative radius would turn the pole inside out.
            float radius = r.radius > 1e-6f ? r.radius : 0.f;
            m.positions.push_back(base + axis * r.axial + radial * radius);
            m.normals.push_back(glm::normalize(radial * r.normal.x + axis * r.normal.y));
            // Divides by one less than the ring count, so a profile needs at least two rings.
            m.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                               static_cast<float>(i) / static_cast<float>(rings.size() - 1));
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // Indices are offset by start, so the sweep can be appended to a mesh that already has
            // vertices.
            std::uint32_t a = start + i * row + j;
            // a -> a+1 goes round (tangent), a -> a+row goes up: cross(round, up) points out.
            addQuad(m, a, a + 1, a + 1 + row, a + row);
        }
}

// A flat disc facing `normal`, made of a fan.
void disc(Mesh& m, const glm::vec3& center, const glm::vec3& normal, float radius, int segments) {
    glm::vec3 helper = std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, normal));
    glm::vec3 v = glm::cross(normal, u);
    // The centre sits at c and the rim from c + 1 to c + 1 + segments, the last rim vertex
    // repeating the first. The final triangle can therefore use c + 2 + j without wrapping round.
    auto c = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back(center);
    m.normals.push_back(normal);
    m.uvs.emplace_back(0.5f, 0.5f);
    for (int j = 0; j <= segments; ++j) {
        float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        glm::vec2 cs{std::cos(angle), std::sin(angle)};
        m.positions.push_back(center + (cs.x * u + cs.y * v) * radius);
        m.normals.push_back(normal);
        m.uvs.emplace_back(0.5f + 0.5f * cs.x, 0.5f + 0.5f * cs.y);
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
        m.indices.insert(m.indices.end(), {c, c + 1 + j, c + 2 + j});
}

// Scales positions around `center` and keeps normals perpendicular to the surface.
void scaleAround(Mesh& m, const glm::vec3& center, const glm::vec3& scale) {
    // Absolute values prevent mirroring, which would turn the winding inside out, and the floor
    // avoids dividing a normal by zero when a shape is flat along an axis.
    glm::vec3 safe = glm::max(glm::abs(scale), glm::vec3(1e-6f));
    for (auto& p : m.positions) p = center + (p - center) * safe;
    // Normals are divided where positions are multiplied. Under a scale of (2, 1, 1) a normal of
    // (0.707, 0.707, 0) becomes about (0.447, 0.894, 0), leaning away from the stretched axis as
    // the surface does.
    for (auto& n : m.normals) n = glm::normalize(n / safe);
}

int clampSegments(int segments) { return std::clamp(segments, 3, 256); }

void finish(Mesh& m, const char* name) {
    m.name = name;
    m.recalculateBounds();
}

std::shared_ptr<const Mesh> buildNew(const MeshShape& shape) {
    Mesh m;
    switch (shape.kind) {
    case ShapeKind::None: return nullptr;
    case ShapeKind::Box: m = ProceduralMesh::box(shape.size, shape.center); break;
    case ShapeKind::Sphere: m = ProceduralMesh::ellipsoid(shape.size, shape.center, shape.segments); break;
    case ShapeKind::Capsule: m = ProceduralMesh::capsule(shape.from, shape.to, shape.radius, shape.endRadius, shape.segments); break;
    case ShapeKind::Cylinder: m = ProceduralMesh::cylinder(shape.size, shape.center, shape.segments); break;
    case ShapeKind::Plane: m = ProceduralMesh::plane({shape.size.x, shape.size.z}, shape.center); break;
    }
    // Zones hold one byte per vertex, so this has to follow the geometry. Zone 0 and negative
    // values leave the list empty, and values above 15 become 15.
    if (shape.zone > 0) m.zones.assign(m.vertexCount(), static_cast<std::uint8_t>(std::min(shape.zone, 15)));
    return std::make_shared<const Mesh>(std::move(m));
}

} // namespace

// Gives each face its own four vertices, 24 in all, because a shared corner could not hold three
// flat normals at once.
Mesh ProceduralMesh::box(const glm::vec3& size, const glm::vec3& center) {
    Mesh m;
    glm::vec3 h = glm::abs(size) * 0.5f;
    // (normal, s, t) with cross(s, t) = normal.
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& f : faces) {
        // Each direction has a single non-zero component, so multiplying by h picks out the half
        // size along that axis.
        glm::vec3 n = f[0], s = f[1] * h, t = f[2] * h, c = center + n * h;
        auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& k : corners) {
            m.positions.push_back(c + s * k.x + t * k.y);
            m.normals.push_back(n);
            m.uvs.emplace_back(0.5f + 0.5f * k.x, 0.5f + 0.5f * k.y);
        }
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    finish(m, "Box");
    return m;
}

Mesh ProceduralMesh::ellipsoid(const glm::vec3& size, const glm::vec3& center, int segments) {
    Mesh m;
    segments = clampSegments(segments);
    // Half as many latitude steps as segments gives about the same angle both ways: 24 segments
    // make 13 rings, 15 degrees apart. At least three rings are needed, since two would be just
    // the poles.
    int rings = std::max(3, segments / 2 + 1);
    std::vector<Ring> profile;
    for (int i = 0; i < rings; ++i) {
        // Runs from the south pole to the north, the upward order lathe needs for faces to point
        // outwards.
        float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings - 1);
        profile.push_back({std::sin(a), std::cos(a), {std::cos(a), std::sin(a)}});
    }
    lathe(m, center, {0, 1, 0}, profile, segments);
    // The swept sphere has radius 1, so half of each diameter is the right scale. The centre must
    // be the one used for the sweep, or the shape would shift.
    scaleAround(m, center, glm::abs(size) * 0.5f);
    finish(m, "Sphere");
    return m;
}

Mesh ProceduralMesh::capsule(const glm::vec3& from, const glm::vec3& to, float radius, float endRadius, int segments) {
    Mesh m;
    segments = clampSegments(segments);
    float r0 = std::abs(radius);
    float r1 = endRadius < 0 ? r0 : endRadius;
    glm::vec3 axis = to - from;
    float length = glm::length(axis);
    // Coinciding ends have no direction, so up is used and the result is a sphere of the larger
    // radius.
    axis = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
    // The straight part touches both end spheres where the surface slope matches:
    // sin(phi) = (r0 - r1) / length. One sphere inside the other leaves only the larger.
    float sinPhi = length > 1e-6f ? std::clamp((r0 - r1) / length, -1.f, 1.f) : (r0 >= r1 ? 1.f : -1.f);
    // The angle at which both arcs meet the side. Radii 0.3 and 0.1 at length 0.4 give a sine of
    // 0.5, so 30 degrees: the first arc covers -90 to 30 and the second 30 to 90. Equal radii give
    // 0 and two half spheres.
    float phi = std::asin(sinPhi);
    int arcRings = std::max(2, segments / 4);
    std::vector<Ring> profile;
    auto arc = [&](float axialCenter, float r, float a0, float a1, bool skipFirst) {
        for (int i = skipFirst ? 1 : 0; i <= arcRings; ++i) {
            float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(arcRings);
            profile.push_back({axialCenter + r * std::sin(a), r * std::cos(a), {std::cos(a), std::sin(a)}});
        }
    };
    // No ring is made for the straight part: the quads between the last ring of this arc and the
    // first of the next form it. Both rings have the same normal, so shading is smooth across the
    // joins.
    arc(0.f, r0, -glm::half_pi<float>(), phi, false);
    arc(length, r1, phi, glm::half_pi<float>(), false);
    lathe(m, from, axis, profile, segments);
    finish(m, "Capsule");
    return m;
}

Mesh ProceduralMesh::cylinder(const glm::vec3& size, const glm::vec3& center, int segments) {
    Mesh m;
    segments = clampSegments(segments);
    // The side and the caps have separate vertices along the rim, which keeps the edge sharp.
    std::vector<Ring> side{{-0.5f, 1.f, {1.f, 0.f}}, {0.5f, 1.f, {1.f, 0.f}}};
    lathe(m, center, {0, 1, 0}, side, segments);
    disc(m, center + glm::vec3(0, 0.5f, 0), {0, 1, 0}, 1.f, segments);
    disc(m, center - glm::vec3(0, 0.5f, 0), {0, -1, 0}, 1.f, segments);
    glm::vec3 s = glm::abs(size);
    // The unit cylinder is 2 wide but 1 high, so only x and z are halved: size (2, 3, 2) scales by
    // (1, 3, 1).
    scaleAround(m, center, {s.x * 0.5f, s.y, s.z * 0.5f});
    finish(m, "Cylinder");
    return m;
}

Mesh ProceduralMesh::plane(const glm::vec2& size, const glm::vec3& center) {
    Mesh m;
    // The second component of size is the extent along z. As s runs along z and t along x, the uvs
    // below swap k.x and k.y so that u follows x and v follows z.
    glm::vec3 s{0, 0, std::abs(size.y) * 0.5f}, t{std::abs(size.x) * 0.5f, 0, 0}; // cross(s, t) = +y
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
        m.positions.push_back(center + s * k.x + t * k.y);
        m.normals.emplace_back(0, 1, 0);
        m.uvs.emplace_back(0.5f + 0.5f * k.y, 0.5f + 0.5f * k.x);
    }
    addQuad(m, 0, 1, 2, 3);
    finish(m, "Plane");
    return m;
}

std::shared_ptr<const Mesh> ProceduralMesh::build(const MeshShape& shape) {
    if (shape.kind == ShapeKind::None) return nullptr;
    // Content has a few dozen distinct shapes; the cap only guards against a
    // generator of endless new ones.
    constexpr size_t cap = 512;
    // Held during the build too, so threads asking for the same new shape get one mesh. The mutex
    // is not recursive, so buildNew must not call back into this function.
    static std::mutex lock;
    static std::vector<std::pair<MeshShape, std::shared_ptr<const Mesh>>> built;
    std::lock_guard<std::mutex> hold(lock);
    // Compares every field exactly, even those the kind ignores: two equal boxes with different
    // radius values get separate meshes.
    for (const auto& [known, mesh] : built)
        if (known == shape) return mesh;
    // Empties the whole cache, but meshes still in use live on through their shared pointers.
    // Asking for such a shape again then builds a second copy.
    if (built.size() >= cap) built.clear();
    auto mesh = buildNew(shape);
    built.emplace_back(shape, mesh);
    return mesh;
}

} // namespace limber

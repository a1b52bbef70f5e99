#include "engine/render/BodyMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>

namespace limber {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float smooth01(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}

// Weight of the far side of a joint for a vertex `d` metres past it along the segment.
float acrossJoint(float d, float halfWidth) { return smooth01((d + halfWidth) / (2.f * halfWidth)); }

using Ring = BodyMeshBuilder::Ring;

// The hull of a sphere of r0 at a and one of r1 at b. The straight side only
// bends at the joints, so its rings are twice as far apart as the caps'.
std::vector<Ring> tubeProfile(float a, float b, float r0, float r1, float spacing) {
    float length = b - a;
    float delta = std::asin(std::clamp((r0 - r1) / length, -0.99f, 0.99f));
    float halfPi = glm::half_pi<float>();
    auto steps = [&](float arc, float step) { return std::clamp(static_cast<int>(std::ceil(arc / step)), 2, 48); };
    int n0 = steps(r0 * (halfPi + delta), spacing), n1 = steps(r1 * (halfPi - delta), spacing);
    int ns = steps(length * std::cos(delta), 2.f * spacing);
    std::vector<Ring> rings;
    for (int j = 0; j < n0; ++j) {
        float theta = (halfPi + delta) * static_cast<float>(j) / static_cast<float>(n0);
        rings.push_back({a - r0 * std::cos(theta), j == 0 ? 0.f : r0 * std::sin(theta)});
    }
    Ring from{a + r0 * std::sin(delta), r0 * std::cos(delta)}, to{b + r1 * std::sin(delta), r1 * std::cos(delta)};
    for (int j = 0; j < ns; ++j) {
        float f = static_cast<float>(j) / static_cast<float>(ns);
        rings.push_back({from.axial + (to.axial - from.axial) * f, from.radius + (to.radius - from.radius) * f});
    }
    for (int j = 0; j <= n1; ++j) {
        float theta = halfPi + delta + (halfPi - delta) * static_cast<float>(j) / static_cast<float>(n1);
        rings.push_back({b - r1 * std::cos(theta), j == n1 ? 0.f : r1 * std::sin(theta)});
    }
    return rings;
}

// An egg from a to b whose girth leans from r0 at the start to r1 at the end.
std::vector<Ring> ellipsoidProfile(float a, float b, float r0, float r1, float spacing) {
    float half = (b - a) * 0.5f, girth = std::max(r0, r1);
    float meridian = glm::pi<float>() * std::sqrt((half * half + girth * girth) * 0.5f);
    int count = std::clamp(static_cast<int>(std::ceil(meridian / spacing)), 6, 64);
    std::vector<Ring> rings;
    for (int j = 0; j <= count; ++j) {
        float theta = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(count);
        float f = (1.f - std::cos(theta)) * 0.5f;
        float radius = (j == 0 || j == count) ? 0.f : std::sin(theta) * (r0 + (r1 - r0) * f);
        rings.push_back({a + (b - a) * f, radius});
    }
    return rings;
}

// A bell of cloth from a (the waist, radius r0) to b (the hem, r1), open at the hem: the
// outside runs down, turns round a hem `thickness` wide and comes back up inside; the
// waist is left open too, under the top or the body. The flare is quick below the waist, over
// the hips, and straightens towards the hem, as cloth falls.
std::vector<Ring> skirtProfile(float a, float b, float r0, float r1, float spacing) {
    float length = b - a, thickness = std::clamp(std::min(r0, r1) * 0.08f, 0.002f, 0.01f);
    int n = std::clamp(static_cast<int>(std::ceil(std::hypot(length, r1 - r0) / spacing)), 3, 48);
    auto flare = [&](float f) { return r0 + (r1 - r0) * (1.f - (1.f - f) * (1.f - f) * (1.f - f)); };
    std::vector<Ring> rings;
    for (int j = 0; j <= n; ++j) {
        float f = static_cast<float>(j) / static_cast<float>(n);
        rings.push_back({a + length * f, flare(f)});
    }
    rings.push_back({b + thickness * 0.5f, r1 - thickness * 0.5f});
    for (int j = n; j >= 0; --j) {
        float f = static_cast<float>(j) / static_cast<float>(n);
        rings.push_back({a + length * f, flare(f) - thickness});
    }
    return rings;
}

// The cloth's angle seen from the pivot at `reach` (a share of the panel's length).
float clothAngle(const DrapePanel& p, float reach) {
    constexpr auto n = static_cast<float>(std::tuple_size_v<decltype(p.profile)>);
    float at = std::clamp(reach * n - 1.f, 0.f, n - 1.f);
    auto i = static_cast<size_t>(at);
    if (i + 1 >= p.profile.size()) return p.profile.back();
    return p.profile[i] + (p.profile[i + 1] - p.profile[i]) * (at - static_cast<float>(i));
}

} // namespace

float BodyDrape::swing(const DrapePanel& p, const Legs& at) const {
    // Samples along the thigh (hip to knee) and the shin (knee to ankle), the thigh
    // narrowing to the shin's clearance at the knee.
    constexpr std::array<int, 2> samples{8, 6};
    constexpr float highest = 2.8f; // radians from down: the cloth never folds right back over the waist
    float want = 0.f;
    for (size_t side = 0; side < 2; ++side)
        for (size_t part = 0; part < 2; ++part) {
            if (!at.present[side][part] || !at.present[side][part + 1]) continue;
            const glm::vec3 a = at.at[side][part], b = at.at[side][part + 1];
            const float ra = part == 0 ? clear.x : clear.y, rb = clear.y;
            // Out and side are linear along the leg, so its ends tell whether any of it can lift
            // the panel: not when it lies wholly inside the panel's plane through the axis, nor
            // when it passes wholly to one side beyond the next panel.
            const glm::vec3 ra3 = a - p.pivot, rb3 = b - p.pivot;
            if (glm::dot(ra3, p.out) + ra <= 0.f && glm::dot(rb3, p.out) + rb <= 0.f) continue;
            const float far = 2.f * std::max(p.spacing[0], p.spacing[1]);
            const float sa = glm::dot(ra3, p.side), sb = glm::dot(rb3, p.side);
            if ((sa - ra > far && sb - rb > far) || (sa + ra < -far && sb + rb < -far)) continue;
            const int n = samples[part];
            for (int i = 0; i <= n; ++i) {
                float f = static_cast<float>(i) / static_cast<float>(n);
                glm::vec3 rel = a + (b - a) * f - p.pivot;
                float radius = ra + (rb - ra) * f;
                float down = glm::dot(rel, p.down), out = glm::dot(rel, p.out);
                float dist = std::hypot(down, out);
                if (dist < 1e-4f) continue;
                float reach = dist / std::max(p.length, 1e-4f);
                // The cloth must turn until it passes over the leg's far side, seen from the pivot.
                float need = std::atan2(out, down) + std::asin(std::min(1.f, radius / dist)) - clothAngle(p, reach);
                if (need <= want) continue;
                // The cloth between this panel and the next is the blend of the two: a leg over
                // that gap lifts both all the way; further beside, it lifts the panel less and
                // less, so that the cloth slopes down from it.
                float spacing = std::max(p.spacing[0] + (p.spacing[1] - p.spacing[0]) * std::min(reach, 1.f), 1e-3f);
                float beside = std::abs(glm::dot(rel, p.side)) - radius - spacing;
                float share = 1.f - std::clamp(beside / spacing, 0.f, 1.f);
                want = std::max(want, need * share);
            }
        }
    return std::clamp(want - p.slack, 0.f, std::max(highest - p.restAngle, 0.f));
}

BodyMeshBuilder::BodyMeshBuilder(std::vector<BodyBone> bones, int sides, float spacing)
    : bones_(std::move(bones)), sides_(std::clamp(sides, 6, 64)),
      spacing_(std::isfinite(spacing) ? std::clamp(spacing, 0.005f, 0.5f) : 0.025f) {}

int BodyMeshBuilder::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

Mesh BodyMeshBuilder::build(const std::vector<BodySegment>& segments, const std::vector<BodyBlendShape>& shapes) {
    Mesh mesh;
    mesh.name = "ProceduralBody";
    built_.clear();
    along_.clear();
    problems_.clear();
    drapes_.clear();
    panelBinds_.clear();
    std::vector<std::vector<std::uint32_t>> slotIndices;
    for (const BodySegment& s : segments) addSegment(s, mesh, slotIndices);

    for (const auto& list : slotIndices) {
        mesh.subMeshes.push_back({static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(list.size())});
        mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
    }
    mesh.normals.resize(mesh.positions.size());
    for (const Built& b : built_) smoothNormals(b, mesh.positions, mesh.normals);
    for (const BodyBone& bone : bones_) mesh.bindPoses.push_back(glm::inverse(bone.bind));
    for (const glm::mat4& panel : panelBinds_) mesh.bindPoses.push_back(glm::inverse(panel));
    addBlendShapes(shapes, mesh);
    mesh.recalculateBounds();
    return mesh;
}

void BodyMeshBuilder::addSegment(const BodySegment& s, Mesh& mesh, std::vector<std::vector<std::uint32_t>>& slotIndices) {
    auto skip = [&](const std::string& why) { problems_.push_back("segment \"" + s.label() + "\" " + why + "; skipped"); };
    int bone = findBone(s.bone);
    if (bone < 0) return skip("names no bone \"" + s.bone + "\"");
    const glm::mat4& frame = bones_[static_cast<size_t>(bone)].bind;
    glm::vec3 origin(frame[3]);

    int endBone = -1;
    glm::vec3 end;
    if (!s.to.empty()) {
        endBone = findBone(s.to);
        if (endBone < 0) return skip("reaches for no bone \"" + s.to + "\"");
        end = glm::vec3(bones_[static_cast<size_t>(endBone)].bind[3]);
    } else if (s.axis != glm::vec3(0.f)) {
        end = origin + glm::mat3(frame) * s.axis;
    } else if (int child = bones_[static_cast<size_t>(bone)].firstChild; child >= 0) {
        endBone = child;
        end = glm::vec3(bones_[static_cast<size_t>(child)].bind[3]);
    } else {
        return skip("has no child bone to reach and no axis");
    }
    glm::vec3 shift = glm::mat3(frame) * s.offset;
    glm::vec3 start = origin + shift;
    end += shift;
    float length = glm::length(end - start);
    if (!finite(start) || !finite(end) || !(length > 1e-4f)) return skip("has no length");
    float r0 = s.radius.x, r1 = s.radius.y;
    if (!std::isfinite(r0) || !std::isfinite(r1) || r0 < 0 || r1 < 0 || std::max(r0, r1) < 1e-4f)
        return skip("has no usable radius");
    if (!std::isfinite(s.aspect) || s.aspect <= 0) return skip("has an aspect that is not above 0");
    if (s.slot < 0 || s.slot >= maxSlots) return skip("has a material slot outside 0.." + std::to_string(maxSlots - 1));
    if (s.zone < 0 || s.zone >= maxZones) return skip("has a colour zone outside 0.." + std::to_string(maxZones - 1));
    if (s.shape == BodySegmentShape::Skirt && s.zone >= maxZones - 8)
        return skip("is a skirt with a colour zone outside 0.." + std::to_string(maxZones - 9) + " (its lining takes the zone 8 up)");
    float from = -s.extend.x, to = length + s.extend.y;
    if (!std::isfinite(from) || !std::isfinite(to) || !(to - from > 1e-4f)) return skip("is extended to nothing");
    if (s.shape != BodySegmentShape::Ellipsoid && (r0 < 1e-4f || r1 < 1e-4f))
        return skip(s.shape == BodySegmentShape::Tube ? "is a tube with a zero radius" : "is a skirt with a zero radius");

    glm::vec3 u = (end - start) / length;
    // Cross sections are measured across the character's side axis, or its depth when the segment lies sideways.
    glm::vec3 w = glm::vec3(1, 0, 0) - u * u.x;
    if (glm::length(w) < 0.3f) w = glm::vec3(0, 0, 1) - u * u.z;
    w = glm::normalize(w);
    glm::vec3 v = glm::cross(u, w);

    int followLeft = -1, followRight = -1;
    if (!s.follow.empty()) {
        if (s.follow.size() != 2) return skip("does not follow two bones, a left and a right one");
        followLeft = findBone(s.follow[0]);
        followRight = findBone(s.follow[1]);
        if (followLeft < 0 || followRight < 0) return skip("follows no bone \"" + s.follow[followLeft < 0 ? 0 : 1] + "\"");
    }

    std::vector<Ring> rings = s.shape == BodySegmentShape::Tube        ? tubeProfile(from, to, r0, r1, spacing_)
                              : s.shape == BodySegmentShape::Ellipsoid ? ellipsoidProfile(from, to, r0, r1, spacing_)
                                                                       : skirtProfile(from, to, r0, r1, spacing_);
    float widest = std::max(r0, r1) * std::max(1.f, s.aspect);
    int sides = std::clamp(static_cast<int>(std::ceil(glm::two_pi<float>() * widest / spacing_)), std::min(16, sides_), sides_);
    sides += sides % 2;

    int parent = bones_[static_cast<size_t>(bone)].parent;
    bool blendStart = parent >= 0 && s.blend.x > 1e-5f;
    bool blendEnd = endBone >= 0 && endBone != bone && s.blend.y > 1e-5f;

    // A skirt that follows legs hangs on the panels of the first skirt that follows them from this bone.
    const BodyDrape* drape = nullptr;
    if (followLeft >= 0 && s.shape == BodySegmentShape::Skirt) {
        for (const BodyDrape& d : drapes_)
            if (d.bone == bone && d.legBones[0][0] == followLeft && d.legBones[1][0] == followRight) drape = &d;
        if (!drape) {
            if (!std::isfinite(s.clear.x) || !std::isfinite(s.clear.y) || s.clear.x < 0 || s.clear.y < 0)
                return skip("keeps a clearance that is not a number of metres from 0 up");
            drape = &addDrape(s, bone, {followLeft, followRight}, start, u, w, v, rings);
        }
    }

    Built b;
    b.label = s.label();
    b.bone = bone;
    b.slot = s.slot;
    b.firstVertex = static_cast<std::uint32_t>(mesh.positions.size());
    b.rings = static_cast<int>(rings.size());
    b.columns = sides + 1;
    // A skirt's profile comes back to where it started, so measure the span over every ring.
    auto [lowest, highest] = std::minmax_element(rings.begin(), rings.end(), [](const Ring& x, const Ring& y) { return x.axial < y.axial; });
    float first = lowest->axial, span = highest->axial - lowest->axial;
    b.centre = start + u * (first + span * 0.5f);
    for (int j = 0; j < b.rings; ++j) {
        const Ring& ring = rings[static_cast<size_t>(j)];
        float radius = ring.radius > 1e-6f ? ring.radius : 0.f;
        b.collapsed.push_back(radius == 0.f);
        float wParent = blendStart ? 1.f - acrossJoint(ring.axial, s.blend.x) : 0.f;
        float wChild = blendEnd ? acrossJoint(ring.axial - length, s.blend.y) : 0.f;
        if (wParent + wChild > 1.f) {
            float sum = wParent + wChild;
            wParent /= sum;
            wChild /= sum;
        }
        float wOwn = 1.f - wParent - wChild;
        // A skirt's profile comes back up inside past its hem turn: that is its lining.
        bool lining = s.shape == BodySegmentShape::Skirt && j > (b.rings - 1) / 2;
        // Following legs: the far end goes most of the way with them, the start stays on the bone.
        float wFollow = followLeft >= 0 ? 0.85f * smooth01((ring.axial - from) / (to - from)) : 0.f;
        for (int k = 0; k <= sides; ++k) {
            float phi = glm::two_pi<float>() * static_cast<float>(k % sides) / static_cast<float>(sides);
            glm::vec3 across = std::cos(phi) * w + s.aspect * std::sin(phi) * v;
            mesh.positions.push_back(start + u * ring.axial + across * radius);
            mesh.uvs.emplace_back(static_cast<float>(k) / static_cast<float>(sides),
                                  static_cast<float>(j) / static_cast<float>(b.rings - 1));
            mesh.zones.push_back(static_cast<std::uint8_t>(s.zone + (lining ? 8 : 0)));
            if (drape && ring.axial <= from) {
                // The waist stays on the bone.
                mesh.boneIndices.emplace_back(bone, bone, bone, bone);
                mesh.boneWeights.emplace_back(1.f, 0.f, 0.f, 0.f);
            } else if (drape) {
                // Between the two panels on either side of the vertex's angle round the waist.
                float at = static_cast<float>(k % sides) / static_cast<float>(sides) * BodyDrape::panelCount;
                int before = static_cast<int>(at);
                float next = at - static_cast<float>(before);
                auto panel = [&](int i) { return static_cast<std::uint16_t>(drape->firstPanel + i % BodyDrape::panelCount); };
                mesh.boneIndices.emplace_back(panel(before), panel(before + 1), bone, bone);
                mesh.boneWeights.emplace_back(1.f - next, next, 0.f, 0.f);
            } else if (followLeft >= 0) {
                // The side of the character a vertex is on: 0 on the far left, 1 on the far right.
                float right = smooth01(0.5f + across.x / std::max(glm::length(across), 1e-6f));
                mesh.boneIndices.emplace_back(bone, followLeft, followRight, bone);
                mesh.boneWeights.emplace_back(1.f - wFollow, wFollow * (1.f - right), wFollow * right, 0.f);
            } else {
                mesh.boneIndices.emplace_back(bone, parent >= 0 ? parent : bone, endBone >= 0 ? endBone : bone, bone);
                mesh.boneWeights.emplace_back(wOwn, wParent, wChild, 0.f);
            }
            along_.push_back(span > 0 ? std::clamp((ring.axial - first) / span, 0.f, 1.f) : 0.f);
        }
    }

    if (static_cast<int>(slotIndices.size()) <= s.slot) slotIndices.resize(static_cast<size_t>(s.slot) + 1);
    auto& out = slotIndices[static_cast<size_t>(s.slot)];
    auto row = static_cast<std::uint32_t>(b.columns);
    for (int j = 0; j + 1 < b.rings; ++j)
        for (int k = 0; k < sides; ++k) {
            std::uint32_t a = b.firstVertex + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(k);
            // a -> a+1 goes round, a -> a+row goes along the axis: cross(round, along) points out.
            if (!b.collapsed[static_cast<size_t>(j)]) out.insert(out.end(), {a, a + 1, a + row + 1});
            if (!b.collapsed[static_cast<size_t>(j) + 1]) out.insert(out.end(), {a, a + row + 1, a + row});
        }
    built_.push_back(std::move(b));
}

const BodyDrape& BodyMeshBuilder::addDrape(const BodySegment& s, int bone, std::array<int, 2> legs, glm::vec3 start, glm::vec3 u,
                                            glm::vec3 w, glm::vec3 v, const std::vector<Ring>& rings) {
    BodyDrape d;
    d.bone = bone;
    d.clear = s.clear;
    for (int side = 0; side < 2; ++side) {
        int hip = legs[static_cast<size_t>(side)];
        int knee = bones_[static_cast<size_t>(hip)].firstChild;
        int ankle = knee >= 0 ? bones_[static_cast<size_t>(knee)].firstChild : -1;
        d.legBones[static_cast<size_t>(side)] = {hip, knee, ankle};
    }
    d.firstPanel = static_cast<int>(bones_.size() + panelBinds_.size());
    const glm::mat4& hang = bones_[static_cast<size_t>(bone)].bind;
    const glm::mat4 toBone = glm::inverse(hang);
    const glm::mat3 turn(toBone);
    constexpr int n = BodyDrape::panelCount;
    std::vector<glm::vec3> pivots, hems;
    for (int k = 0; k < n; ++k) {
        float phi = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        glm::vec3 across = std::cos(phi) * w + s.aspect * std::sin(phi) * v;
        // The outside runs down the first rings to the hem, the deepest one.
        std::vector<glm::vec2> outside; // (down, out) from the pivot
        for (const Ring& ring : rings) {
            if (!outside.empty() && ring.axial <= rings[outside.size() - 1].axial) break;
            glm::vec3 at = start + u * ring.axial + across * ring.radius;
            if (outside.empty()) pivots.push_back(at);
            outside.emplace_back(glm::dot(at - pivots.back(), u), glm::dot(at - pivots.back(), glm::normalize(across)));
        }
        hems.push_back(pivots.back() + u * outside.back().x + glm::normalize(across) * outside.back().y);
        DrapePanel p;
        glm::vec3 fall = hems.back() - pivots.back();
        glm::vec3 out = glm::normalize(across);
        p.length = glm::length(fall);
        p.restAngle = std::atan2(glm::dot(fall, out), glm::dot(fall, u));
        for (size_t i = 0, j = 1; i < p.profile.size(); ++i) {
            float reach = p.length * static_cast<float>(i + 1) / static_cast<float>(p.profile.size());
            while (j + 1 < outside.size() && glm::length(outside[j]) < reach) ++j;
            glm::vec2 a = outside[j - 1], b = outside[std::min(j, outside.size() - 1)];
            float la = glm::length(a), lb = glm::length(b);
            glm::vec2 at = lb > la ? glm::mix(a, b, std::clamp((reach - la) / (lb - la), 0.f, 1.f)) : b;
            p.profile[i] = std::atan2(at.y, at.x);
        }
        p.pivot = glm::vec3(toBone * glm::vec4(pivots.back(), 1.f));
        p.down = glm::normalize(turn * u);
        p.out = glm::normalize(turn * out);
        p.side = glm::normalize(glm::cross(p.down, p.out));
        d.panels.push_back(p);
        // A panel turns as the bone it hangs from does, about its own pivot.
        glm::mat4 bind = hang;
        bind[3] = glm::vec4(pivots.back(), 1.f);
        panelBinds_.push_back(bind);
    }
    // The legs as built hang in a cloth that clears them already.
    BodyDrape::Legs rest;
    for (size_t side = 0; side < 2; ++side)
        for (size_t j = 0; j < 3; ++j)
            if (int b = d.legBones[side][j]; b >= 0) {
                rest.at[side][j] = glm::vec3(toBone * bones_[static_cast<size_t>(b)].bind[3]);
                rest.present[side][j] = true;
            }
    for (int k = 0; k < n; ++k) {
        int next = (k + 1) % n;
        d.panels[static_cast<size_t>(k)].spacing[0] = glm::length(pivots[static_cast<size_t>(next)] - pivots[static_cast<size_t>(k)]);
        d.panels[static_cast<size_t>(k)].spacing[1] = glm::length(hems[static_cast<size_t>(next)] - hems[static_cast<size_t>(k)]);
    }
    for (DrapePanel& p : d.panels) p.slack = d.swing(p, rest);
    drapes_.push_back(std::move(d));
    return drapes_.back();
}

// Face normals summed per surface point, with the seam's two columns and each
// pole's collapsed ring counted as one point, so neither shows as a crease.
void BodyMeshBuilder::smoothNormals(const Built& b, const std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const {
    int sides = b.columns - 1;
    auto point = [&](int j, int k) -> int { return b.collapsed[static_cast<size_t>(j)] ? j * b.columns : j * b.columns + k % sides; };
    std::vector<glm::vec3> sum(static_cast<size_t>(b.rings * b.columns), glm::vec3(0.f));
    auto at = [&](int j, int k) { return positions[b.firstVertex + static_cast<std::uint32_t>(j * b.columns + k)]; };
    auto addFace = [&](int j0, int k0, int j1, int k1, int j2, int k2) {
        glm::vec3 n = glm::cross(at(j1, k1) - at(j0, k0), at(j2, k2) - at(j0, k0));
        for (auto [j, k] : {std::pair{j0, k0}, std::pair{j1, k1}, std::pair{j2, k2}}) sum[static_cast<size_t>(point(j, k))] += n;
    };
    for (int j = 0; j + 1 < b.rings; ++j)
        for (int k = 0; k < sides; ++k) {
            addFace(j, k, j, k + 1, j + 1, k + 1);
            addFace(j, k, j + 1, k + 1, j + 1, k);
        }
    for (int j = 0; j < b.rings; ++j)
        for (int k = 0; k < b.columns; ++k) {
            glm::vec3 n = sum[static_cast<size_t>(point(j, k))];
            float len = glm::length(n);
            normals[b.firstVertex + static_cast<std::uint32_t>(j * b.columns + k)] = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        }
}

void BodyMeshBuilder::addBlendShapes(const std::vector<BodyBlendShape>& shapes, Mesh& mesh) {
    std::map<int, const BodyBlendShape*> byIndex;
    int next = 0;
    for (const BodyBlendShape& shape : shapes) {
        int index = shape.index < 0 ? next : shape.index;
        if (index >= maxBlendShapes) {
            problems_.push_back("blend shape \"" + shape.name + "\" has an index past " + std::to_string(maxBlendShapes - 1) + "; skipped");
            continue;
        }
        if (byIndex.count(index)) {
            problems_.push_back("blend shape \"" + shape.name + "\" takes index " + std::to_string(index) + " of \"" +
                                byIndex[index]->name + "\"; skipped");
            continue;
        }
        byIndex[index] = &shape;
        next = std::max(next, index + 1);
    }
    if (byIndex.empty()) return;
    size_t n = mesh.positions.size();
    mesh.blendShapes.resize(static_cast<size_t>(byIndex.rbegin()->first) + 1);
    for (auto& shape : mesh.blendShapes) shape.deltaPositions.assign(n, glm::vec3(0.f));
    // One set of working buffers for every shape: a body's are large enough that each new
    // one would come fresh from the system, page by page.
    std::vector<glm::vec3> moved, normals;
    std::vector<bool> touched;
    for (auto [index, desc] : byIndex) {
        BlendShape& shape = mesh.blendShapes[static_cast<size_t>(index)];
        shape.name = desc->name;
        moved = mesh.positions;
        touched.assign(built_.size(), false);
        for (const BodyShapeEdit& edit : desc->edits) applyEdit(edit, desc->name, mesh, moved, touched);
        if (std::find(touched.begin(), touched.end(), true) == touched.end()) continue;
        normals = mesh.normals;
        shape.deltaNormals.assign(n, glm::vec3(0.f));
        for (size_t i = 0; i < built_.size(); ++i) {
            if (!touched[i]) continue;
            const Built& b = built_[i];
            smoothNormals(b, moved, normals);
            auto count = static_cast<std::uint32_t>(b.rings * b.columns);
            for (std::uint32_t vtx = b.firstVertex; vtx < b.firstVertex + count; ++vtx) {
                shape.deltaPositions[vtx] = moved[vtx] - mesh.positions[vtx];
                shape.deltaNormals[vtx] = normals[vtx] - mesh.normals[vtx];
            }
        }
    }
}

void BodyMeshBuilder::applyEdit(const BodyShapeEdit& edit, const std::string& shapeName, const Mesh& mesh, std::vector<glm::vec3>& moved,
                                std::vector<bool>& touched) {
    int frameBone = -1;
    if (!edit.bone.empty()) {
        frameBone = findBone(edit.bone);
        if (frameBone < 0) {
            problems_.push_back("blend shape \"" + shapeName + "\" names no bone \"" + edit.bone + "\"; that edit is skipped");
            return;
        }
    }
    if (!finite(edit.move) || !finite(edit.scale) || !finite(edit.pivot) || !finite(edit.along) || !std::isfinite(edit.inflate)) {
        problems_.push_back("blend shape \"" + shapeName + "\" has an edit with a value that is not a number; skipped");
        return;
    }
    for (const std::string& label : edit.segments) {
        bool found = false;
        for (size_t i = 0; i < built_.size(); ++i) {
            const Built& b = built_[i];
            if (b.label != label) continue;
            found = true;
            touched[i] = true;
            glm::mat4 frame = bones_[static_cast<size_t>(frameBone >= 0 ? frameBone : b.bone)].bind;
            if (frameBone < 0) frame[3] = glm::vec4(b.centre, 1.f);
            glm::mat4 toFrame = glm::inverse(frame);
            auto count = static_cast<std::uint32_t>(b.rings * b.columns);
            for (std::uint32_t vtx = b.firstVertex; vtx < b.firstVertex + count; ++vtx) {
                float t = along_[vtx];
                float weight = t < 0.5f ? edit.along.x + (edit.along.y - edit.along.x) * 2.f * t
                                        : edit.along.y + (edit.along.z - edit.along.y) * (2.f * t - 1.f);
                glm::vec3 local(toFrame * glm::vec4(mesh.positions[vtx], 1.f));
                glm::vec3 target = edit.pivot + (local - edit.pivot) * edit.scale + edit.move;
                glm::vec3 delta = glm::vec3(frame * glm::vec4(target, 1.f)) - mesh.positions[vtx] + mesh.normals[vtx] * edit.inflate;
                moved[vtx] += delta * weight;
            }
        }
        if (!found) problems_.push_back("blend shape \"" + shapeName + "\" names no segment \"" + label + "\"; skipped there");
    }
}

} // namespace limber

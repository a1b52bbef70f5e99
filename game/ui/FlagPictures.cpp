/*
 * Paints each flag design pixel by pixel on the CPU and files the result in the asset library
 * under prefix plus index. For one pixel, paint picks the stripe colour, then blends the cross and
 * then the emblem over it. The shapes are given as signed distances in pixels, which cover turns
 * into a blend amount, so edges come out smooth without a second pass. The field registration near
 * the top lets designs be read from content by name.
 */
#include "game/ui/FlagPictures.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace limber {

// The table is a function-local static, built on the first call, so it is ready even for a caller
// that runs during static initialisation.
const std::vector<std::pair<FlagCross, const char*>>& EnumNames<FlagCross>::values() {
    static const std::vector<std::pair<FlagCross, const char*>> names{
        {FlagCross::None, "None"}, {FlagCross::Centered, "Centered"}, {FlagCross::Nordic, "Nordic"}, {FlagCross::Saltire, "Saltire"}};
    return names;
}

const std::vector<std::pair<FlagEmblem, const char*>>& EnumNames<FlagEmblem>::values() {
    static const std::vector<std::pair<FlagEmblem, const char*>> names{{FlagEmblem::None, "None"}, {FlagEmblem::Disc, "Disc"},
                                                                       {FlagEmblem::Ring, "Ring"}, {FlagEmblem::Star, "Star"},
                                                                       {FlagEmblem::Diamond, "Diamond"}};
    return names;
}

namespace {
// Runs during static initialisation; the bool exists only to give the lambda something to
// initialise. The strings are the keys a flag is written with in content.
[[maybe_unused]] const bool flagDesignFieldsRegistered = [] {
    using F = StructFields<FlagDesign>;
    F::add("stripes", &FlagDesign::stripes);
    F::add("vertical", &FlagDesign::vertical);
    F::add("cross", &FlagDesign::cross);
    F::add("crossColor", &FlagDesign::crossColor);
    F::add("crossWidth", &FlagDesign::crossWidth);
    F::add("emblem", &FlagDesign::emblem);
    F::add("emblemColor", &FlagDesign::emblemColor);
    F::add("emblemCentre", &FlagDesign::emblemCentre);
    F::add("emblemSize", &FlagDesign::emblemSize);
    return true;
}();

// Coverage of a shape edge at signed distance d (negative inside), over about one pixel.
float cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Projects p onto the segment and clamps to its ends. For a = (0,0), b = (10,0), p = (5,3), t is
// 0.5 and the distance 3. The 1e-6 floor keeps a zero-length segment from dividing by zero.
float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// Signed distance to a five-pointed star of outer radius r, in pixels.
float starDistance(glm::vec2 p, float r) {
    constexpr int points = 5;
    const float inner = r * 0.40f;
    std::array<glm::vec2, points * 2> corners{};
    for (int i = 0; i < points * 2; ++i) {
        // Ten corners 36 degrees apart, starting at 90 degrees, so the first outer point faces up;
        // even corners lie on r, odd ones on the inner radius.
        float angle = std::numbers::pi_v<float> / 2.f + static_cast<float>(i) * std::numbers::pi_v<float> / points;
        float radius = i % 2 == 0 ? r : inner;
        corners[static_cast<size_t>(i)] = {std::cos(angle) * radius, std::sin(angle) * radius};
    }
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        glm::vec2 a = corners[i], b = corners[j];
        d = std::min(d, distanceToSegment(p, a, b));
        // Even-odd test: each edge crossed by a ray to the right flips the state. The first
        // condition also rules out horizontal edges, so the division never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

// Negative inside, like starDistance. With r = 10 the ring runs from radius 6 to 10. The diamond
// is r high and r / 0.75 wide from its centre, and 0.8 is 1 / sqrt(0.75² + 1), which turns its
// formula into pixels.
float emblemDistance(FlagEmblem emblem, glm::vec2 p, float r) {
    switch (emblem) {
    case FlagEmblem::Disc: return glm::length(p) - r;
    case FlagEmblem::Ring: return std::abs(glm::length(p) - r * 0.8f) - r * 0.2f;
    case FlagEmblem::Star: return starDistance(p, r);
    case FlagEmblem::Diamond: return (std::abs(p.x) * 0.75f + std::abs(p.y) - r) * 0.8f;
    case FlagEmblem::None: break;
    }
    return 1e9f;
}

// The colour's own alpha scales the coverage: alpha 0.5 at half coverage mixes in a quarter. The
// result is always opaque.
glm::vec4 over(glm::vec4 below, glm::vec4 colour, float amount) {
    return glm::vec4(glm::mix(glm::vec3(below), glm::vec3(colour), amount * colour.a), 1.f);
}
} // namespace

std::shared_ptr<Texture> FlagPictures::paint(const FlagDesign& design, int width, int height) {
    auto texture = std::make_shared<Texture>(width, height, glm::vec4(1.f));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const size_t bands = design.stripes.size();
    // Half the arm's thickness in pixels: 0.16 of a height of 64 gives 5.12.
    const float half = design.crossWidth * h * 0.5f;
    const float crossX = design.cross == FlagCross::Nordic ? w * 0.36f : w * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            glm::vec4 c{1.f};
            if (bands > 0) {
                // Bands count from the top for horizontal stripes and from the left for vertical ones.
                float along = design.vertical ? p.x / w : 1.f - p.y / h;
                // The last row of three bands at height 64 has along = 0.992, giving band 2. The
                // min keeps rounding from stepping past the last band.
                size_t band = std::min(bands - 1, static_cast<size_t>(along * static_cast<float>(bands)));
                c = glm::vec4(glm::vec3(design.stripes[band]), 1.f);
            }
            switch (design.cross) {
            case FlagCross::Centered:
            case FlagCross::Nordic: {
                // The smaller of the distances to the two arms' centre lines joins both arms into
                // one shape, so their overlap is blended once.
                float d = std::min(std::abs(p.x - crossX), std::abs(p.y - h * 0.5f)) - half;
                c = over(c, design.crossColor, cover(d));
                break;
            }
            case FlagCross::Saltire: {
                // (h, w) normalised gives the normals of both diagonals, differing in one sign.
                // The arms therefore run corner to corner at any proportion, not at a fixed 45
                // degrees.
                glm::vec2 n = glm::normalize(glm::vec2(h, w));
                glm::vec2 q = p - glm::vec2(w, h) * 0.5f;
                float d = std::min(std::abs(q.x * n.x - q.y * n.y), std::abs(q.x * n.x + q.y * n.y)) - half;
                c = over(c, design.crossColor, cover(d));
                break;
            }
            case FlagCross::None: break;
            }
            if (design.emblem != FlagEmblem::None) {
                glm::vec2 centre = design.emblemCentre * glm::vec2(w, h);
                c = over(c, design.emblemColor, cover(emblemDistance(design.emblem, p - centre, design.emblemSize * h)));
            }
            texture->setPixel(x, y, c);
        }
    }
    texture->markChanged();
    return texture;
}

LIMBER_COMPONENT(FlagPictures) {
    type.field("prefix", &FlagPictures::prefix)
        .field("flags", &FlagPictures::flags)
        .field("width", &FlagPictures::width)
        .field("height", &FlagPictures::height);
}

void FlagPictures::onCreate() {
    AssetLibrary& assets = runtime().assets();
    const int w = std::clamp(static_cast<int>(width), 8, 512), h = std::clamp(static_cast<int>(height), 8, 512);
    for (size_t i = 0; i < flags.size(); ++i) {
        std::string name = prefix + std::to_string(i);
        // The name alone decides: a changed design under a name already in use is not painted.
        if (assets.get<Texture>(name)) continue;
        if (flags[i].stripes.empty() && flags[i].cross == FlagCross::None && flags[i].emblem == FlagEmblem::None)
            Log::warning("FlagPictures: flag " + std::to_string(i) + " has no stripes, cross or emblem; it is drawn white");
        auto texture = paint(flags[i], w, h);
        texture->name = name;
        assets.add<Texture>(name, std::shared_ptr<const Texture>(texture));
    }
}

} // namespace limber

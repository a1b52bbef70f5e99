/*
 * Each icon is a function from a point to a signed distance, built by joining and cutting a few
 * primitive shapes. make finds the function by name in a table, evaluates it at every pixel centre
 * and turns the distance into alpha, with an edge one pixel wide. The coin takes another path: it
 * paints coloured layers over one another and yields a finished colour. No drawn texture is kept,
 * so each successful call to make draws a new one.
 */
#include "engine/ui/IconShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <initializer_list>

namespace limber::icons {

namespace {

using glm::vec2;

// Signed distances in the icon's square, -1..1 on both axes, y up; negative inside.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// half reaches to the outer edge, rounding included: the box is shrunk by round and the result
// grown by it again, so round must not exceed either half extent. With half 0.5 and round 0.1, a
// point at x 0.5 gives d.x = 0.1 and a distance of 0.1 - 0.1 = 0.
float box(vec2 p, vec2 c, vec2 half, float round = 0.f) {
    vec2 d = glm::abs(p - c) - half + round;
    // Outside, the first term is the distance to the nearest side or corner; inside it is zero and
    // the second gives the negative depth.
    return glm::length(glm::max(d, vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}

float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    // h is how far along a to b the nearest point lies; the clamp stops it at the ends, which
    // makes them round. a and b must differ, or this divides by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - r;
}

// Any simple polygon, corners in either order.
float polygon(vec2 p, std::initializer_list<vec2> corners) {
    const vec2* v = corners.begin();
    size_t n = corners.size();
    // d holds the squared distance to the nearest edge, so that a single root at the end is
    // enough.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // Tests whether a ray from p towards +x crosses this edge: all three true for an edge
        // rising from v[i] to v[j], all three false for a falling one. Each crossing flips the
        // sign, so an odd count means inside. Pairing >= with < counts a corner shared by two
        // edges once.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A band of half-thickness t along a circle of radius r about c, from angle a0
// anticlockwise to a1 (radians), with round ends.
float arc(vec2 p, vec2 c, float r, float t, float a0, float a1) {
    vec2 q = p - c;
    // atan2 gives -pi..pi, so the angle is moved into the turn that starts at a0, and one
    // comparison with a1 then decides. For an arc from -225 to 50 degrees, a point at 180 becomes
    // -180 and lies on the band.
    float a = std::atan2(q.y, q.x);
    while (a < a0) a += glm::two_pi<float>();
    while (a >= a0 + glm::two_pi<float>()) a -= glm::two_pi<float>();
    if (a <= a1) return std::abs(glm::length(q) - r) - t;
    // Beyond the sweep the nearest part of the band is one of its two end points, which gives caps
    // of radius t.
    vec2 e0 = c + r * vec2(std::cos(a0), std::sin(a0)), e1 = c + r * vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - t;
}

// Turned anticlockwise by `turn`, by rotating the point the other way. The outline is exact but
// the distance is approximate: with radii 0.25 and 0.18, a point 0.1 beyond the long end reads
// (0.35 / 0.25 - 1) * 0.18 = 0.072.
float ellipse(vec2 p, vec2 c, vec2 radii, float turn) {
    vec2 q = p - c;
    float cs = std::cos(turn), sn = std::sin(turn);
    q = {cs * q.x + sn * q.y, -sn * q.x + cs * q.y};
    return (glm::length(q / radii) - 1.f) * std::min(radii.x, radii.y);
}

float unite(float a, float b) { return std::min(a, b); }
// Inside a and outside b; the order of the arguments matters, unlike in unite.
float cut(float a, float b) { return std::max(a, -b); }
float deg(float d) { return glm::radians(d); }

// A slash from bottom-left to top-right with a clear gap around it, so that it
// reads as "off" on top of the shape.
float struckThrough(float shape, vec2 p) {
    float slash = segment(p, {-0.78f, -0.78f}, {0.78f, 0.78f}, 0.09f);
    // Wider than the slash by 0.1 on each side. It is cut before the slash is added, or it would
    // remove the slash too.
    float gap = segment(p, {-0.9f, -0.9f}, {0.9f, 0.9f}, 0.19f);
    return unite(cut(shape, gap), slash);
}

float gear(vec2 p) {
    float d = circle(p, {0, 0}, 0.56f);
    for (int i = 0; i < 8; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 8.f;
        float cs = std::cos(a), sn = std::sin(a);
        // Turning the point back by the tooth's angle lets one box on the +x axis serve for all
        // eight teeth. The box spans x 0.48 to 0.88 and so overlaps the disc of radius 0.56
        // without a seam.
        vec2 q{cs * p.x + sn * p.y, -sn * p.x + cs * p.y};
        d = unite(d, box(q, {0.68f, 0.f}, {0.2f, 0.14f}, 0.04f));
    }
    return cut(d, circle(p, {0, 0}, 0.24f));
}

float restart(vec2 p) {
    const float r = 0.55f, end = deg(50.f);
    // From -225 to 50 degrees: a sweep of 275 degrees that leaves an 85 degree opening at the top.
    float d = arc(p, {0, 0}, r, 0.12f, deg(135.f) - glm::two_pi<float>(), end);
    // The head points the way the arc runs at its end.
    vec2 at = r * vec2(std::cos(end), std::sin(end)), radial = glm::normalize(at), tangent{-radial.y, radial.x};
    // The base is 0.3 to each side of the band's middle, wider than the band's 0.12, and the tip
    // reaches about 32 degrees into the opening.
    vec2 a = at + radial * 0.3f, b = at - radial * 0.3f, tip = at + tangent * 0.34f;
    return unite(d, polygon(p, {a, tip, b}));
}

float home(vec2 p) {
    // Subtracting a constant from a distance grows the shape by that much and rounds its outer
    // corners. Many of the icons below do the same to their polygons.
    float roof = polygon(p, {{-0.85f, -0.02f}, {0.f, 0.8f}, {0.85f, -0.02f}}) - 0.03f;
    float body = box(p, {0.f, -0.36f}, {0.56f, 0.42f}, 0.04f);
    // Reaches down to -0.79, just past the body's base at -0.78, so the doorway is open at the
    // bottom.
    float door = box(p, {0.f, -0.52f}, {0.15f, 0.27f}, 0.03f);
    return cut(unite(roof, body), door);
}

float skip(vec2 p) {
    float t1 = polygon(p, {{-0.8f, -0.55f}, {-0.8f, 0.55f}, {-0.12f, 0.f}}) - 0.03f;
    float t2 = polygon(p, {{-0.16f, -0.55f}, {-0.16f, 0.55f}, {0.52f, 0.f}}) - 0.03f;
    return unite(unite(t1, t2), box(p, {0.68f, 0.f}, {0.09f, 0.57f}, 0.03f));
}

float bag(vec2 p) {
    float body = polygon(p, {{-0.66f, -0.74f}, {0.66f, -0.74f}, {0.56f, 0.28f}, {-0.56f, 0.28f}}) - 0.07f;
    float handle = arc(p, {0.f, 0.3f}, 0.3f, 0.075f, 0.f, glm::pi<float>());
    // Two eyelets where the handle meets the bag.
    float eyelets = unite(circle(p, {-0.3f, 0.08f}, 0.075f), circle(p, {0.3f, 0.08f}, 0.075f));
    // The eyelets are cut from the body alone, before the handle joins it. The handle's ends at y
    // 0.3 lie within the body, whose top is at 0.28 + 0.07 = 0.35.
    return unite(cut(body, eyelets), handle);
}

float cross(vec2 p) {
    return unite(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f), segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f));
}

float music(vec2 p) {
    float heads = unite(ellipse(p, {-0.44f, -0.52f}, {0.25f, 0.18f}, deg(25.f)),
                        ellipse(p, {0.42f, -0.36f}, {0.25f, 0.18f}, deg(25.f)));
    float stems = unite(box(p, {-0.225f, 0.05f}, {0.05f, 0.56f}), box(p, {0.635f, 0.2f}, {0.05f, 0.56f}));
    // The beam ends at the outer sides of the stems, -0.225 - 0.05 = -0.275 and 0.635 + 0.05 =
    // 0.685, so moving a stem means moving the beam as well.
    float beam = polygon(p, {{-0.275f, 0.42f}, {0.685f, 0.6f}, {0.685f, 0.8f}, {-0.275f, 0.62f}});
    return unite(unite(heads, stems), beam);
}

// Kept apart from the waves because speakerOff strikes through the body alone.
float speakerBody(vec2 p) {
    float back = box(p, {-0.52f, 0.f}, {0.17f, 0.24f}, 0.03f);
    float cone = polygon(p, {{-0.38f, -0.24f}, {-0.38f, 0.24f}, {0.04f, 0.62f}, {0.04f, -0.62f}}) - 0.02f;
    return unite(back, cone);
}

float speaker(vec2 p) {
    float waves = unite(arc(p, {0.02f, 0.f}, 0.36f, 0.07f, deg(-45.f), deg(45.f)),
                        arc(p, {0.02f, 0.f}, 0.64f, 0.07f, deg(-48.f), deg(48.f)));
    return unite(speakerBody(p), waves);
}

float next(vec2 p) { return polygon(p, {{-0.45f, -0.62f}, {-0.45f, 0.62f}, {0.65f, 0.f}}) - 0.06f; }

float video(vec2 p) {
    float body = box(p, {-0.16f, 0.f}, {0.5f, 0.38f}, 0.1f);
    float lens = polygon(p, {{0.32f, 0.f}, {0.82f, 0.36f}, {0.82f, -0.36f}}) - 0.02f;
    return unite(body, lens);
}

float check(vec2 p) {
    return unite(segment(p, {-0.62f, 0.02f}, {-0.16f, -0.46f}, 0.13f), segment(p, {-0.16f, -0.46f}, {0.66f, 0.5f}, 0.13f));
}

float lock(vec2 p) {
    float body = box(p, {0.f, -0.32f}, {0.56f, 0.42f}, 0.08f);
    // The half ring stops at y 0.16; two short bars of the same thickness carry it down to -0.02,
    // below the body's top at 0.1.
    float shackle = unite(arc(p, {0.f, 0.16f}, 0.32f, 0.09f, 0.f, glm::pi<float>()),
                          unite(box(p, {-0.32f, 0.08f}, {0.09f, 0.1f}), box(p, {0.32f, 0.08f}, {0.09f, 0.1f})));
    float hole = unite(circle(p, {0.f, -0.24f}, 0.11f), box(p, {0.f, -0.42f}, {0.045f, 0.14f}));
    return unite(cut(body, hole), shackle);
}

float privacy(vec2 p) {
    float shield = polygon(p, {{-0.62f, 0.56f}, {0.f, 0.82f}, {0.62f, 0.56f}, {0.52f, -0.22f}, {0.f, -0.82f}, {-0.52f, -0.22f}});
    float tick = unite(segment(p, {-0.3f, 0.02f}, {-0.07f, -0.22f}, 0.08f), segment(p, {-0.07f, -0.22f}, {0.33f, 0.28f}, 0.08f));
    // The tick is a hole, so whatever lies behind the icon shows through it.
    return cut(shield, tick);
}

float shirt(vec2 p) {
    float body = polygon(p, {{-0.26f, 0.72f}, {-0.86f, 0.42f}, {-0.66f, 0.02f}, {-0.46f, 0.12f}, {-0.46f, -0.76f},
                             {0.46f, -0.76f}, {0.46f, 0.12f}, {0.66f, 0.02f}, {0.86f, 0.42f}, {0.26f, 0.72f}}) - 0.04f;
    return cut(body, circle(p, {0.f, 0.8f}, 0.27f));
}

float person(vec2 p) {
    float head = circle(p, {0.f, 0.38f}, 0.3f);
    // Shoulders: a disc cut flat at the bottom, kept apart from the head.
    float shoulders = std::max(circle(p, {0.f, -0.62f}, 0.64f), -0.8f - p.y);
    // The cutting circle shares the head's centre and is 0.1 larger, which is the width of the
    // gap.
    return unite(head, cut(shoulders, circle(p, {0.f, 0.38f}, 0.4f)));
}

float flag(vec2 p) {
    float pole = box(p, {-0.6f, -0.02f}, {0.065f, 0.8f}, 0.03f);
    float cloth = polygon(p, {{-0.5f, 0.76f}, {0.74f, 0.6f}, {0.74f, -0.06f}, {-0.5f, 0.1f}}) - 0.02f;
    return unite(pole, cloth);
}

using Shape = float (*)(vec2);

struct Entry {
    const char* name;
    Shape shape;
};

float musicOff(vec2 p) { return struckThrough(music(p), p); }
float speakerOff(vec2 p) { return struckThrough(speakerBody(p), p); }

// make and names both walk this table. The array's size must match the number of rows: a spare row
// would hold a null name, which neither can take. The coin is not in it because it yields a
// colour, not a distance.
const std::array<Entry, 18> shapes{{
    {"IconGear", gear},
    {"IconRestart", restart},
    {"IconHome", home},
    {"IconSkip", skip},
    {"IconBag", bag},
    {"IconClose", cross},
    {"IconMusic", music},
    {"IconMusicOff", musicOff},
    {"IconSpeaker", speaker},
    {"IconSpeakerOff", speakerOff},
    {"IconNext", next},
    {"IconVideo", video},
    {"IconCheck", check},
    {"IconLock", lock},
    {"IconPrivacy", privacy},
    {"IconShirt", shirt},
    {"IconPerson", person},
    {"IconFlag", flag},
}};

// pixel is the width of one pixel in icon units. An edge through the pixel's centre gives 0.5, and
// half a pixel further in or out gives 1 or 0. At size 64 pixel is 0.03125, so a distance of
// 0.0078125 gives 0.25.
float coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.f, 1.f); }

// Paints `over` with coverage a on top of `under` (straight alpha).
glm::vec4 over(const glm::vec4& under, const glm::vec3& color, float a) {
    float outA = a + under.a * (1.f - a);
    if (outA <= 0.f) return {color, 0.f}; // transparent, but of the edge's colour so that filtering leaves no dark fringe
    // Each colour is weighted by its share of the alpha, then divided by the total because the
    // result is not premultiplied.
    glm::vec3 rgb = (color * a + glm::vec3(under) * under.a * (1.f - a)) / outA;
    return {rgb, outA};
}

// Layers are painted from back to front, so their order decides what hides what.
glm::vec4 coin(vec2 p, float pixel) {
    const glm::vec3 rim{0.72f, 0.45f, 0.06f}, face{1.f, 0.77f, 0.16f}, groove{0.84f, 0.56f, 0.08f}, star{1.f, 0.9f, 0.5f};
    glm::vec4 c{0.f};
    c = over(c, rim, coverage(circle(p, {0, 0}, 0.96f), pixel));
    c = over(c, face, coverage(circle(p, {0, 0}, 0.82f), pixel));
    // The absolute value turns the disc's distance into a ring, here 0.07 wide around radius 0.66.
    c = over(c, groove, coverage(std::abs(circle(p, {0, 0}, 0.66f)) - 0.035f, pixel));
    // A five-pointed star embossed in the middle.
    std::array<vec2, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees starting straight up; even points are the star's tips and odd ones
        // the notches between them.
        float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.f;
        float r = i % 2 == 0 ? 0.44f : 0.19f;
        pts[static_cast<size_t>(i)] = r * vec2(std::cos(a), std::sin(a));
    }
    float s = polygon(p, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
    // Shifting the sample point moves the star right and down. Painted before the bright star, it
    // shows only as a shadow along the lower right edges.
    c = over(c, groove, coverage(polygon(p - vec2(0.03f, -0.03f), {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6],
                                                                   pts[7], pts[8], pts[9]}),
                                 pixel));
    c = over(c, star, coverage(s, pixel));
    // A glint on the upper left of the face.
    c = over(c, {1.f, 0.97f, 0.85f}, 0.8f * coverage(arc(p, {0, 0}, 0.74f, 0.035f, deg(105.f), deg(160.f)), pixel));
    return c;
}

} // namespace

const std::vector<std::string>& names() {
    // Built on the first call and kept, so the returned reference stays valid. The order is the
    // table's, with the coin last.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const Entry& e : shapes) v.emplace_back(e.name);
        v.emplace_back("Coin");
        return v;
    }();
    return all;
}

std::shared_ptr<Texture> make(std::string_view name, int size) {
    if (size <= 0) return nullptr;
    Shape shape = nullptr;
    for (const Entry& e : shapes)
        if (name == e.name) shape = e.shape;
    bool isCoin = name == "Coin";
    if (!shape && !isCoin) return nullptr;
    auto t = std::make_shared<Texture>(size, size, glm::vec4(1.f, 1.f, 1.f, 0.f));
    t->name = std::string(name);
    // The icon's square is 2 units wide, whatever the texture's size.
    float pixel = 2.f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres: at size 4, x 0 to 3 give -0.75, -0.25, 0.25 and 0.75. Row 0
            // is the icon's bottom, since y points up.
            vec2 p = (vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * pixel - 1.f;
            if (isCoin) t->setPixel(x, y, coin(p, pixel));
            else t->setPixel(x, y, {1.f, 1.f, 1.f, coverage(shape(p), pixel)});
        }
    t->markChanged();
    return t;
}

} // namespace limber::icons

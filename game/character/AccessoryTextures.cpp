#include "game/character/AccessoryTextures.h"

#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace limber {

namespace {

constexpr int size = 128;
// Where the face lies in the head's texture space: u goes round the head, v from chin to crown.
constexpr float faceU = 0.75f;
constexpr float cheekV = 0.42f;
constexpr float cheekSpread = 0.085f; // each cheek sits this far round from the face's middle

float smooth(float edge0, float edge1, float x) {
    float t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.f), 1.f);
    return t * t * (3.f - 2.f * t);
}

// Distance in texture space with u wrapping round the head.
float distance(float u0, float v0, float u1, float v1) {
    float du = std::fabs(u0 - u1);
    du = std::fmin(du, 1.f - du) * 2.f; // round the head is about twice as far as chin to crown
    float dv = v0 - v1;
    return std::sqrt(du * du + dv * dv);
}

// Every pixel from a function of (u, v) giving the channel weights (r, g, b = accessory colours 1..3) and alpha.
std::shared_ptr<Texture> paint(const std::string& name, const std::function<glm::vec4(float, float)>& f) {
    auto t = std::make_shared<Texture>(size, size, glm::vec4(0.f));
    t->name = name;
    t->repeat = true;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            t->setPixel(x, y, glm::clamp(f(u, v), glm::vec4(0.f), glm::vec4(1.f)));
        }
    return t;
}

// A fixed scatter of dots over the nose and both cheeks, in texture space.
const std::array<glm::vec2, 28>& freckleDots() {
    static const std::array<glm::vec2, 28> dots = [] {
        std::array<glm::vec2, 28> d{};
        for (size_t i = 0; i < d.size(); ++i) {
            float side = i % 2 ? 1.f : -1.f;
            d[i] = {faceU + side * (0.02f + 0.07f * std::fmod(static_cast<float>(i) * 0.618f, 1.f)),
                    cheekV + 0.06f * (std::fmod(static_cast<float>(i) * 0.382f, 1.f) - 0.5f)};
        }
        return d;
    }();
    return dots;
}

glm::vec4 freckles(float u, float v) {
    float a = 0.f;
    for (const glm::vec2& dot : freckleDots()) {
        // A dot covers nothing past its rim (0.011 away): most of the picture is far from every dot.
        if (std::fabs(v - dot.y) > 0.012f) continue;
        a = std::fmax(a, 1.f - smooth(0.006f, 0.011f, distance(u, v, dot.x, dot.y)));
    }
    return {1.f, 0.f, 0.f, a};
}

glm::vec4 blush(float u, float v) {
    float a = 0.f;
    for (float side : {-1.f, 1.f}) a = std::fmax(a, 1.f - smooth(0.02f, 0.07f, distance(u, v, faceU + side * cheekSpread, cheekV)));
    return {1.f, 0.f, 0.f, a * 0.85f};
}

glm::vec4 facePaint(float u, float v) {
    // Two stripes under each eye, the first in colour 1 and the second in colour 2.
    glm::vec4 out(0.f);
    for (float side : {-1.f, 1.f}) {
        float du = (u - (faceU + side * cheekSpread)) * 2.f;
        if (std::fabs(du) > 0.09f) continue;
        float upper = 1.f - smooth(0.006f, 0.012f, std::fabs(v - (cheekV + 0.03f) - du * 0.15f));
        float lower = 1.f - smooth(0.006f, 0.012f, std::fabs(v - (cheekV - 0.02f) - du * 0.15f));
        if (upper > out.a) out = {1.f, 0.f, 0.f, upper};
        if (lower > out.a) out = {0.f, 1.f, 0.f, lower};
    }
    return out;
}

glm::vec4 heart(float u, float v) {
    // A small heart on one cheek in colour 3.
    float x = (u - (faceU + cheekSpread)) * 2.f / 0.05f, y = (v - cheekV) / 0.05f;
    float q = x * x + y * y - 1.f;
    float inside = q * q * q - x * x * y * y * y;
    return {0.f, 0.f, 1.f, inside < 0.f ? 1.f : 0.f};
}

const std::vector<std::pair<const char*, glm::vec4 (*)(float, float)>>& makers() {
    static const std::vector<std::pair<const char*, glm::vec4 (*)(float, float)>> list = {
        {"Accessory_Freckles", freckles},
        {"Accessory_Blush", blush},
        {"Accessory_FacePaint", facePaint},
        {"Accessory_Heart", heart},
    };
    return list;
}

} // namespace

void AccessoryTextures::registerAll(AssetLibrary& assets) {
    for (auto& [name, make] : makers())
        if (!assets.get<Texture>(name)) assets.add<Texture>(name, std::shared_ptr<const Texture>(paint(name, make)));
}

std::shared_ptr<const Texture> AccessoryTextures::get(AssetLibrary& assets, const std::string& name) {
    if (auto t = assets.get<Texture>(name)) return t;
    // Only the one asked for: a scene's first character is loaded while it loads.
    for (auto& [known, make] : makers())
        if (name == known) {
            std::shared_ptr<const Texture> t = paint(name, make);
            assets.add<Texture>(name, t);
            return t;
        }
    return nullptr;
}

} // namespace limber

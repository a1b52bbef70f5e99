/*
 * Runs a CPU particle emitter from spawning to expiry. Enabling puts the effect on its runtime's
 * draw list and may start a cycle; each update then passes a time step to simulate, which moves
 * and retires the living particles before it emits new ones. Starting bursts, looping bursts and
 * the steady rate all go through emit, which enforces the particle cap. Disabling takes the effect
 * off the list and drops its particles at once.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace limber {

template <>
struct EnumNames<ParticleShape> {
    static const std::vector<std::pair<ParticleShape, const char*>>& values() {
        static const std::vector<std::pair<ParticleShape, const char*>> names{{ParticleShape::SoftDot, "SoftDot"},
                                                                              {ParticleShape::Square, "Square"}};
        return names;
    }
};

// Disabled before it goes, so it has left the draw list by then.
ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::onEnable() {
    RenderList<ParticleEffect>::of(runtime()).add(this);
    if (playOnEnable) play();
}

void ParticleEffect::onDisable() {
    RenderList<ParticleEffect>::of(runtime()).remove(this);
    emitting_ = false;
    particles_.clear();
}

// A scaled delta of 0 makes simulate return early, which freezes the particles; unscaled time is
// for effects that must keep moving regardless.
void ParticleEffect::onUpdate() {
    const Time& t = runtime().time();
    simulate(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

// Seeds on the first draw, so a change to seed after that has no effect, and playing again
// continues the sequence instead of repeating it. The counter is atomic because it is shared by
// all effects.
float ParticleEffect::random01() {
    if (!seeded_) {
        static std::atomic<std::uint32_t> counter{1};
        rng_.seed(seed != 0 ? static_cast<std::uint32_t>(seed) : 0x9e3779b9u * counter++);
        seeded_ = true;
    }
    // Both ends are included: the generator's largest value gives exactly 1, which callers must
    // allow for.
    return static_cast<float>(rng_() - std::minstd_rand::min()) / static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Particles still alive from an earlier cycle stay and count against the cap, so a replay may add
// less than a full burst.
void ParticleEffect::play() {
    // Reserving the whole cap here avoids reallocations during emission; a negative maxParticles
    // counts as 0.
    if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles))) particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    emitting_ = true;
    cycleTime_ = 0.f;
    rateCarry_ = 0.f;
    emit(burst);
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::clear() { particles_.clear(); }

// Particles beyond maxParticles are dropped, not postponed.
void ParticleEffect::emit(int count) {
    if (count <= 0) return;
    glm::mat4 world = transform().worldMatrix();
    glm::vec3 origin = glm::vec3(world[3]);
    // The w of 0 applies the object's rotation and scale but not its position. A direction scaled
    // to nothing falls back to straight up.
    glm::vec3 axis = glm::vec3(world * glm::vec4(direction, 0.f));
    float axisLength = glm::length(axis);
    axis = axisLength > 1e-6f ? axis / axisLength : glm::vec3(0, 1, 0);
    // The helper must not be nearly parallel to the axis, or the cross product would vanish and
    // normalising it would fail.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    glm::vec3 v = glm::cross(axis, u);
    float maxAngle = glm::radians(std::clamp(spreadAngle, 0.f, 180.f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // Uniform over the spherical cap of the cone.
        float cosTheta = 1.f - random01() * (1.f - std::cos(maxAngle));
        // Rounding can push the difference slightly below zero, and the square root would then be
        // NaN. With spreadAngle 180, cosTheta runs from 1 to -1, the whole sphere; with 0 it stays
        // 1 and every particle follows the axis.
        float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
        float phi = glm::two_pi<float>() * random01();
        glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
        // The cube root spreads particles evenly by volume: a draw of 0.125 gives half the radius,
        // so an eighth of them start in the inner half.
        float r = startRadius * std::cbrt(random01());
        p.position = origin + dir * r;
        // With speed 3 and speedSpread 0.5 the factor runs from 0.5 to 1.5, giving 1.5 to 4.5.
        p.velocity = dir * speed * (1.f + speedSpread * (2.f * random01() - 1.f));
        // The floor keeps lifetime above zero, since simulate divides by it.
        p.lifetime = std::max(0.05f, lifetime * (1.f + lifetimeSpread * (2.f * random01() - 1.f)));
        p.startSize = p.size = std::max(0.f, startSize);
        p.spin = glm::two_pi<float>() * random01();
        if (!colors.empty()) {
            // A draw of exactly 1 would index one past the last colour, hence the min.
            auto k = std::min(colors.size() - 1, static_cast<size_t>(random01() * static_cast<float>(colors.size())));
            p.color = colors[k];
        }
        particles_.push_back(p);
    }
}

void ParticleEffect::simulate(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.f)) return;
    const glm::vec3 g(0.f, -9.81f * gravity, 0.f);
    // Drag 0.5 over a 0.1 s step keeps 0.95 of the velocity. The floor at 0 stops a long step from
    // reversing the motion.
    float keep = std::max(0.f, 1.f - drag * dt);
    // Survivors are copied down over expired entries, which keeps their order and needs no second
    // buffer.
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        float t = p.age / p.lifetime;
        p.size = p.startSize + (endSize - p.startSize) * t;
        particles_[alive++] = p;
    }
    // Must come before any emit below: new particles are appended after the survivors, and expired
    // ones no longer use up the cap.
    particles_.resize(alive);
    if (!emitting_) return;
    cycleTime_ += dt;
    if (rate > 0.f) {
        // The fraction of a particle is carried between steps. At rate 20 and 0.016 s each step
        // adds 0.32; the fourth reaches 1.28, emits one and carries 0.28.
        rateCarry_ += rate * dt;
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        emit(n);
    }
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot so that loops don't drift: 2.3 s with a duration of 1 becomes
            // 0.3, with one burst even though two cycle ends went by. The lower bound avoids fmod
            // by zero, which gives NaN.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

// The strings are the names by which settings and operations are reached, so a new setting needs
// its own entry here.
LIMBER_COMPONENT(ParticleEffect) {
    type.field("playOnEnable", &ParticleEffect::playOnEnable)
        .field("loop", &ParticleEffect::loop)
        .field("duration", &ParticleEffect::duration)
        .field("burst", &ParticleEffect::burst)
        .field("rate", &ParticleEffect::rate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("lifetimeSpread", &ParticleEffect::lifetimeSpread)
        .field("speed", &ParticleEffect::speed)
        .field("speedSpread", &ParticleEffect::speedSpread)
        .field("direction", &ParticleEffect::direction)
        .field("spreadAngle", &ParticleEffect::spreadAngle)
        .field("startRadius", &ParticleEffect::startRadius)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("colors", &ParticleEffect::colors)
        .field("shape", &ParticleEffect::shape)
        .field("fadeOut", &ParticleEffect::fadeOut)
        .field("gravity", &ParticleEffect::gravity)
        .field("drag", &ParticleEffect::drag)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
        .field("seed", &ParticleEffect::seed)
        .operation("play", &ParticleEffect::play)
        .operation("stop", &ParticleEffect::stop)
        .operation("clear", &ParticleEffect::clear);
}

} // namespace limber

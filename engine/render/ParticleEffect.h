#pragma once
// Bursts of coloured quads simulated on the CPU: confetti when a level is
// won, a puff where a handle reaches its destination. Particles live in world
// space, so moving the emitter leaves the ones already out behind.
//
// One cycle lasts `duration`: `burst` particles at its start, then `rate` a
// second. A looping effect starts the next cycle at once; otherwise emission
// ends and the particles out finish their lives.
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

namespace limber {

enum class ParticleShape { SoftDot, Square };

struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    glm::vec4 color{1.f};
    float size = 0.f;      // diameter now
    float startSize = 0.f;
    float age = 0.f;
    float lifetime = 1.f;
    float spin = 0.f;      // radians, for the quad's roll
};

class ParticleEffect : public Component {
public:
    ~ParticleEffect() override;

    bool playOnEnable = true;
    bool loop = false;
    float duration = 1.f;
    int burst = 30;
    float rate = 0.f;
    float lifetime = 1.2f;
    float lifetimeSpread = 0.3f;    // fraction of random variation
    float speed = 3.f;
    float speedSpread = 0.5f;
    glm::vec3 direction{0.f, 1.f, 0.f}; // in the object's space
    float spreadAngle = 35.f;       // degrees off direction; 180 throws every way
    float startRadius = 0.f;        // particles start inside this sphere
    float startSize = 0.12f;
    float endSize = 0.f;            // the size eases to this over a particle's life
    std::vector<glm::vec4> colors{glm::vec4(1.f)}; // each particle picks one
    ParticleShape shape = ParticleShape::SoftDot;   // squares tumble, like confetti
    bool fadeOut = true;            // alpha falls to 0 over a particle's life
    float gravity = 0.6f;           // times 9.81 m/s^2, downwards
    float drag = 0.5f;              // share of velocity lost per second
    int maxParticles = 256;
    bool useUnscaledTime = false;
    int seed = 0;                   // 0: a different sequence for every effect

    void play();        // restarts the cycle
    void stop();        // stops emitting; particles out finish their lives
    void clear();       // removes every particle
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds; the engine calls it each frame.
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool seeded_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.f;
    float rateCarry_ = 0.f;
};

} // namespace limber

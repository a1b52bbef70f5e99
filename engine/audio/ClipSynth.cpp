/*
 * Builds short sounds from arithmetic alone. Each make function sizes a Buffer, adds Notes and
 * Noise bursts that sum into it, and lets finish() scale the result and wrap it in an AudioClip. A
 * Note is an Oscillator shaped by an Envelope, and both must be stepped sample by sample in order.
 * The functions share only constants, so clips can be made on several threads at once.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"

namespace limber {

namespace {

constexpr double rate = AudioClip::sampleRate;
constexpr double twoPi = 2.0 * std::numbers::pi;

enum class Wave { Sine, Bell, Square, Triangle };

// One note. Its envelope rises from and falls back to exactly zero inside
// [start, start + length], so notes never click and a clip made of them
// starts and ends in silence.
struct Note {
    double start = 0;
    double length = 0.1;
    double frequency = 440;
    double frequencyEnd = 0;  // glide target; 0 holds the pitch
    double amplitude = 1;
    double attack = 0.004;
    double release = 0.02;
    double decay = 0;  // exponential fall per second after the attack
    Wave wave = Wave::Sine;
};

struct Noise {
    double start = 0;
    double length = 0.05;
    double amplitude = 1;
    double decay = 60;
    double smoothing = 0;  // 0 keeps it bright, towards 1 it turns dull
    std::uint32_t seed = 1;
};

// Rounds to the nearest sample: 0.05 s gives 2205.
std::size_t sampleIndex(double seconds) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// Equal-tempered pitch, 69 being 440 Hz: each step multiplies by the twelfth root of 2, so 81
// gives 880 Hz.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Linear rise and fall at the ends, exponential decay in between; computed
// step by step since a call to exp per sample would dominate the cost.
class Envelope {
public:
    // Times become per-sample steps. An attack or release shorter than one sample counts as one,
    // which keeps the divisions finite, and a negative decay counts as none, so the body can't
    // grow.
    Envelope(std::size_t count, double attack, double release, double decay)
        : count_(count),
          attack_(std::max(1.0, attack * rate)),
          riseStep_(1.0 / attack_),
          fallStep_(1.0 / std::max(1.0, release * rate)),
          decayStep_(std::exp(-std::max(0.0, decay) / rate)) {}

    // Called once per sample, in order: the decay is carried from call to call.
    double at(std::size_t i) {
        double rise = std::min(1.0, static_cast<double>(i) * riseStep_);
        // Would reach zero at i = count_, one past the last sample. With a release of 0.02 s (882
        // samples) the last sample is left at 1/882 of its level.
        double fall = std::min(1.0, static_cast<double>(count_ - i) * fallStep_);
        double value = rise * fall * body_;
        // The body stays at 1 until the attack is over, so the decay doesn't eat into the rise.
        if (static_cast<double>(i) >= attack_) body_ *= decayStep_;
        return value;
    }

private:
    std::size_t count_;
    double attack_;
    double riseStep_;
    double fallStep_;
    double decayStep_;
    double body_ = 1.0;
};

// A sine and cosine pair turned by a fixed angle each sample: no trigonometric
// call per sample. The harmonics follow from the pair.
class Oscillator {
public:
    // Changes the turning speed only. The angle reached so far is kept, so a glide can call this
    // in mid-note without a jump in the wave.
    void setFrequency(double frequency) {
        double step = twoPi * frequency / rate;
        stepCos_ = std::cos(step);
        stepSin_ = std::sin(step);
        cycles_ = frequency / rate;
    }

    double value(Wave wave) const {
        double s = sin_;
        switch (wave) {
        case Wave::Sine: return s;
        case Wave::Bell: {
            // The double and triple angle identities: sin 2x = 2 sin x cos x and sin 3x = 3 sin x
            // - 4 sin³ x.
            double s2 = 2 * s * cos_;
            double s3 = s * (3 - 4 * s * s);
            // 1.47 is 1 + 0.35 + 0.12, the most the three parts could add up to, so the result
            // stays within [-1, 1].
            return (s + 0.35 * s2 + 0.12 * s3) / 1.47;
        }
        case Wave::Square: {
            double s3 = s * (3 - 4 * s * s);
            // sin 5x written in powers of sin x. Together with s and s3 it gives the first three
            // harmonics of a square wave, a softer tone than a hard-edged one. Their sum peaks at
            // 0.5 + 0.333 + 0.1 = 0.933, a twelfth of the way into the cycle.
            double s5 = s * (5 - 20 * s * s + 16 * s * s * s * s);
            return (s + s3 / 3 + s5 / 5) / 1.2;
        }
        case Wave::Triangle: {
            // Starts at zero and rises, like the sine.
            double f = cycle_ + 0.25;
            f -= std::floor(f);
            return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        }
        }
        return 0;
    }

    void advance() {
        double c = cos_ * stepCos_ - sin_ * stepSin_;
        double s = sin_ * stepCos_ + cos_ * stepSin_;
        // Approximates 1 / sqrt(c² + s²) near 1 without a root: a squared length of 1.0002 gives
        // 0.9999. Without it rounding errors would build up and the loudness would drift.
        double correction = 1.5 - 0.5 * (c * c + s * s);  // keeps the pair on the unit circle
        cos_ = c * correction;
        sin_ = s * correction;
        cycle_ += cycles_;
        // One subtraction is enough as long as the frequency is below the sample rate.
        if (cycle_ >= 1) cycle_ -= 1;
    }

private:
    double sin_ = 0;
    double cos_ = 1;
    double stepSin_ = 0;
    double stepCos_ = 1;
    double cycle_ = 0;
    double cycles_ = 0;
};

class Buffer {
public:
    explicit Buffer(double seconds) : samples_(sampleIndex(seconds), 0.0f) {}

    void add(const Note& n) {
        std::size_t first = std::min(sampleIndex(n.start), samples_.size());
        // A note that runs past the end of the buffer is shortened, and the envelope is built on
        // the shortened count, so it still fades out instead of being cut off.
        std::size_t count = std::min(sampleIndex(n.length), samples_.size() - first);
        double glideTo = n.frequencyEnd > 0 ? n.frequencyEnd : n.frequency;
        bool glides = glideTo != n.frequency;
        // The pitch of a glide is renewed every 32 samples, about 0.7 ms, which spares a sine and
        // a cosine call on the samples in between.
        constexpr std::size_t glideStride = 32;
        Envelope envelope(count, n.attack, n.release, n.decay);
        Oscillator oscillator;
        oscillator.setFrequency(n.frequency);
        for (std::size_t i = 0; i < count; ++i) {
            if (glides && i % glideStride == 0) {
                // The glide is linear in hertz: from 2400 to 1500, the halfway point is 1950.
                double progress = static_cast<double>(i) / static_cast<double>(count);
                oscillator.setFrequency(n.frequency + (glideTo - n.frequency) * progress);
            }
            samples_[first + i] += static_cast<float>(n.amplitude * oscillator.value(n.wave) * envelope.at(i));
            oscillator.advance();
        }
    }

    void add(const Noise& n) {
        std::size_t first = std::min(sampleIndex(n.start), samples_.size());
        std::size_t count = std::min(sampleIndex(n.length), samples_.size() - first);
        Envelope envelope(count, 0.001, 0.004, n.decay);
        // A xorshift state of zero would stay zero for ever, so seed 0 is read as 1. The same seed
        // gives the same noise on every run.
        std::uint32_t state = n.seed ? n.seed : 1;
        double smoothed = 0;
        for (std::size_t i = 0; i < count; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Dividing by 2^31 and taking off 1 maps the 32-bit state to between -1 and 1.
            double white = static_cast<double>(state) / 2147483648.0 - 1.0;
            // A one-pole low-pass: with smoothing 0.45, each value is 45% of the last one and 55%
            // new noise.
            smoothed = n.smoothing * smoothed + (1 - n.smoothing) * white;
            samples_[first + i] += static_cast<float>(n.amplitude * smoothed * envelope.at(i));
        }
    }

    // Scales the clip so that its loudest sample equals peak. Amplitudes in the notes therefore
    // only balance the parts of one clip against each other. An all-zero buffer skips the
    // division. The samples are moved out, so call this last.
    std::shared_ptr<const AudioClip> finish(std::string_view name, float peak) {
        float loudest = 0;
        for (float s : samples_) loudest = std::max(loudest, std::abs(s));
        if (loudest > 0) {
            float gain = peak / loudest;
            for (float& s : samples_) s *= gain;
        }
        return std::make_shared<const AudioClip>(std::string(name), std::move(samples_));
    }

private:
    std::vector<float> samples_;
};

std::shared_ptr<const AudioClip> makeClick() {
    Buffer b(0.05);
    b.add(Note{.start = 0, .length = 0.045, .frequency = 2400, .frequencyEnd = 1500, .attack = 0.001,
               .release = 0.006, .decay = 90});
    b.add(Noise{.start = 0, .length = 0.012, .amplitude = 0.35, .decay = 300, .seed = 7});
    return b.finish("BtnClick", 0.6f);
}

// Tick and tock half a second apart, looped by the level while its last ten seconds run.
std::shared_ptr<const AudioClip> makeCountdownTick() {
    Buffer b(1.0);
    b.add(Note{.start = 0, .length = 0.05, .frequency = 1800, .frequencyEnd = 1400, .attack = 0.001, .release = 0.01, .decay = 60});
    // The second half of the buffer mirrors the first in time, so a looped clip sounds every 0.5 s
    // across the join too.
    b.add(Note{.start = 0.5, .length = 0.05, .frequency = 1250, .frequencyEnd = 1000, .attack = 0.001, .release = 0.01, .decay = 60});
    return b.finish("CountdownTick", 0.5f);
}

std::shared_ptr<const AudioClip> makePlayButton() {
    Buffer b(0.2);
    b.add(Note{.start = 0, .length = 0.09, .frequency = midi(76), .decay = 12, .wave = Wave::Bell});
    // Starts 0.02 s before the first note ends, so the two overlap, and ends at 0.2 s, exactly the
    // buffer's length.
    b.add(Note{.start = 0.07, .length = 0.13, .frequency = midi(83), .decay = 10, .wave = Wave::Bell});
    return b.finish("PlayBtn", 0.7f);
}

std::shared_ptr<const AudioClip> makeCantPurchase() {
    Buffer b(0.32);
    b.add(Note{.start = 0, .length = 0.12, .frequency = 220, .amplitude = 1, .release = 0.03, .decay = 4,
               .wave = Wave::Square});
    b.add(Note{.start = 0.15, .length = 0.16, .frequency = 185, .frequencyEnd = 175, .release = 0.05, .decay = 4,
               .wave = Wave::Square});
    return b.finish("CantPurchase", 0.55f);
}

std::shared_ptr<const AudioClip> makePurchased() {
    Buffer b(0.4);
    b.add(Note{.start = 0, .length = 0.09, .frequency = midi(83), .decay = 10, .wave = Wave::Bell});
    b.add(Note{.start = 0.07, .length = 0.32, .frequency = midi(88), .release = 0.08, .decay = 8, .wave = Wave::Bell});
    return b.finish("Purchased", 0.7f);
}

std::shared_ptr<const AudioClip> makeLevelWin() {
    Buffer b(1.35);
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        b.add(Note{.start = 0.12 * i, .length = 0.14, .frequency = midi(arpeggio[i]), .decay = 6, .wave = Wave::Bell});
    }
    // The chord enters at 0.36 s, which is 3 * 0.12, the place of a fourth arpeggio note. Its
    // notes and the bass below ring together, hence their lower amplitudes.
    for (int note : {84, 88, 79}) {
        b.add(Note{.start = 0.36, .length = 0.95, .frequency = midi(note), .amplitude = 0.6, .release = 0.3,
                   .decay = 2.5, .wave = Wave::Bell});
    }
    b.add(Note{.start = 0.36, .length = 0.9, .frequency = midi(48), .amplitude = 0.5, .release = 0.3, .decay = 2,
               .wave = Wave::Triangle});
    return b.finish("LevelWin", 0.75f);
}

std::shared_ptr<const AudioClip> makeLevelLose() {
    Buffer b(1.3);
    const int fall[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        b.add(Note{.start = 0.26 * i, .length = 0.24, .frequency = midi(fall[i]), .release = 0.04, .decay = 2,
                   .wave = Wave::Square});
    }
    // Takes the fourth step of the fall, 3 * 0.26 = 0.78 s, and sags to 90% of its pitch while it
    // fades.
    b.add(Note{.start = 0.78, .length = 0.5, .frequency = midi(64), .frequencyEnd = midi(64) * 0.9, .release = 0.2,
               .decay = 1.5, .wave = Wave::Square});
    return b.finish("LevelLose", 0.6f);
}

std::shared_ptr<const AudioClip> makeBalloon() {
    Buffer b(0.15);
    b.add(Noise{.start = 0, .length = 0.12, .amplitude = 1, .decay = 45, .smoothing = 0.45, .seed = 12345});
    // A low thump falling from 180 to 60 Hz gives the noise burst some body.
    b.add(Note{.start = 0, .length = 0.1, .frequency = 180, .frequencyEnd = 60, .amplitude = 0.7, .attack = 0.002,
               .release = 0.03, .decay = 20});
    return b.finish("Baloon", 0.8f);
}

// Four bars at 120 beats a minute over C, Am, F and G. Every note ends inside
// its own slot, so the last sample is silence and the loop joins cleanly.
std::shared_ptr<const AudioClip> makeGameplayTune() {
    constexpr double beat = 0.5;
    constexpr double eighth = beat / 2;
    constexpr int bars = 4;
    Buffer b(bars * 4 * beat);
    // Each row is a bar of eighths as note numbers; 0 is a rest.
    const int melody[bars][8] = {
        {72, 76, 79, 76, 74, 76, 72, 0},
        {69, 72, 76, 72, 74, 72, 69, 0},
        {65, 69, 72, 77, 76, 72, 69, 72},
        {71, 74, 79, 77, 74, 71, 67, 0},
    };
    const int bass[bars][2] = {{48, 55}, {45, 52}, {41, 48}, {43, 50}};
    for (int bar = 0; bar < bars; ++bar) {
        double barStart = bar * 4 * beat;
        for (int i = 0; i < 8; ++i) {
            double start = barStart + i * eighth;
            if (melody[bar][i] != 0) {
                b.add(Note{.start = start, .length = eighth * 0.9, .frequency = midi(melody[bar][i]), .amplitude = 0.5,
                           .attack = 0.005, .release = 0.04, .decay = 5, .wave = Wave::Bell});
            }
            // Noise ticks fall on the off-beats. bar * 8 + i differs for each one, so no two share
            // a seed.
            if (i % 2 == 1) {
                b.add(Noise{.start = start, .length = 0.03, .amplitude = 0.08, .decay = 120,
                            .seed = static_cast<std::uint32_t>(977 + bar * 8 + i)});
            }
        }
        // Quarter notes alternate between the bar's two bass notes, a fifth apart. The last one
        // ends at 7.5 + 0.45 = 7.95 s, inside the 8 s buffer.
        for (int q = 0; q < 4; ++q) {
            b.add(Note{.start = barStart + q * beat, .length = beat * 0.9, .frequency = midi(bass[bar][q % 2]),
                       .amplitude = 0.45, .attack = 0.008, .release = 0.06, .decay = 2.5, .wave = Wave::Triangle});
        }
    }
    return b.finish("GamePlayClip", 0.6f);
}

} // namespace

// Names are matched exactly. A new clip needs both a branch here and an entry in clipNames, since
// makeAll() and the asset registration walk that list.
std::shared_ptr<const AudioClip> ClipSynth::make(std::string_view name) {
    if (name == "GamePlayClip") return makeGameplayTune();
    if (name == "PlayBtn") return makePlayButton();
    if (name == "BtnClick") return makeClick();
    if (name == "CantPurchase") return makeCantPurchase();
    if (name == "Purchased") return makePurchased();
    if (name == "LevelWin") return makeLevelWin();
    if (name == "LevelLose") return makeLevelLose();
    if (name == "Baloon") return makeBalloon();
    if (name == "CountdownTick") return makeCountdownTick();
    Log::warning("No synthesised clip named " + std::string(name));
    return nullptr;
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> ClipSynth::makeAll() {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    for (std::string_view name : clipNames) clips.emplace(std::string(name), make(name));
    return clips;
}

} // namespace limber

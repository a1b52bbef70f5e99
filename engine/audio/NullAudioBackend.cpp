/*
 * Keeps voices as plain bookkeeping: play() appends one, update() moves positions along and drops
 * one-shots at their end, and stop() removes one at once. An id that is no longer in the list is
 * ignored, or answered with false or 0. play(), stop() and setVolume() go through record() when
 * they touch a voice, and two separate switches decide whether it stores the call, logs it, does
 * both or does neither. A one-shot that ends by itself in update() leaves no Stop call.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/Log.h"

namespace limber {

namespace {

// Time is summed in 1/60 s steps: 30 of them fall just short of 0.5.
constexpr double endTolerance = 1e-6;

const char* kindName(AudioCall::Kind kind) {
    switch (kind) {
    case AudioCall::Kind::Play: return "play";
    case AudioCall::Kind::Stop: return "stop";
    case AudioCall::Kind::SetVolume: return "volume";
    }
    return "play";
}

} // namespace

VoiceId NullAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        Log::warning("Audio: play without a clip");
        return {};
    }
    // Refusing a clip without samples also keeps a zero length out of update(), where fmod would
    // turn a looped position into NaN.
    if (clip->empty()) {
        Log::warning("Audio: clip " + clip->name() + " has no samples");
        return {};
    }
    Voice voice{VoiceId{nextId_++}, std::move(clip), 0.0, clampVolume(volume), loop};
    voices_.push_back(std::move(voice));
    // clip has been moved from by now, so the call is recorded from the stored voice.
    record(AudioCall::Kind::Play, voices_.back());
    return voices_.back().id;
}

void NullAudioBackend::stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Recorded before the erase, which invalidates the iterator.
    record(AudioCall::Kind::Stop, *it);
    voices_.erase(it);
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    v->volume = clampVolume(volume);
    record(AudioCall::Kind::SetVolume, *v);
}

bool NullAudioBackend::isPlaying(VoiceId voice) const { return find(voice) != nullptr; }

void NullAudioBackend::update(double dt) {
    // The negated comparison turns away NaN along with zero and negative steps.
    if (!(dt > 0.0)) return;
    time_ += dt;
    // The clock has already moved on, so recorded times include paused stretches while positions
    // stand still.
    if (paused_) return;
    for (Voice& v : voices_) {
        v.position += dt;
        double length = v.clip->lengthSeconds();
        // In a 1.0 s clip, position 0.9 plus a step of 0.25 gives 1.15, which wraps to 0.15.
        if (v.loop) v.position = std::fmod(v.position, length);
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= v.clip->lengthSeconds() - endTolerance;
    });
}

std::vector<AudioCall> NullAudioBackend::plays() const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [](const AudioCall& c) { return c.kind == AudioCall::Kind::Play; });
    return out;
}

// Counts recorded plays, so it stays 0 if recording was never on and starts again after
// clearCalls(); voices that have since ended still count.
int NullAudioBackend::playCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) {
        return c.kind == AudioCall::Kind::Play && c.clip == clip;
    }));
}

std::vector<std::string> NullAudioBackend::playingClips() const {
    std::vector<std::string> names;
    names.reserve(voices_.size());
    for (const Voice& v : voices_) names.push_back(v.clip->name());
    return names;
}

float NullAudioBackend::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void NullAudioBackend::setRecording(bool recording) {
    recording_ = recording;
    if (!recording_) {
        calls_.clear();
        // clear() alone keeps the capacity; this asks for the memory back.
        calls_.shrink_to_fit();
    }
}

void NullAudioBackend::record(AudioCall::Kind kind, const Voice& voice) {
    if (recording_) calls_.push_back({kind, voice.id, voice.clip->name(), voice.volume, voice.loop, time_});
    if (logCalls_) {
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", voice.volume);
        Log::info(std::string("Audio ") + kindName(kind) + " " + voice.clip->name() + " volume " + volume +
                  (voice.loop ? " loop" : ""));
    }
}

} // namespace limber

/*
 * Turns a JSON clip file into a shared AnimationClip. load looks in the AssetLibrary first, then
 * reads and parses the file and hands the JSON to parse, which reads the clip's settings, then its
 * bone tracks, then its events. The helpers share one LoadContext, whose stack of segments says
 * where in the file an error lies. Most mistakes are reported and only the faulty piece is left
 * out, so a clip with errors can still be returned and cached.
 */
#include "engine/anim/AnimationClipLoader.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/LoadContext.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace limber {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Pushes a segment for the duration of a scope, so every early return pops it.
class Where {
public:
    // Scopes end in reverse order, so nested segments pop correctly. Copying is deleted because a
    // copy would pop the same segment twice. The context must outlive this object.
    Where(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.push(std::move(segment)); }
    ~Where() { ctx_.pop(); }
    Where(const Where&) = delete;
    Where& operator=(const Where&) = delete;

private:
    LoadContext& ctx_;
};

std::optional<float> readTime(const json& j, LoadContext& ctx) {
    Where w(ctx, "time");
    if (!j.is_number()) {
        ctx.error("expected a number of seconds");
        return std::nullopt;
    }
    float t = j.get<float>();
    // The test is made on the float, so a valid JSON number such as 1e39, too large for a float,
    // is caught here as well.
    if (!std::isfinite(t) || t < 0) {
        ctx.error("a time is 0 or more");
        return std::nullopt;
    }
    return t;
}

// Pushes no segment of its own, so the caller must have pushed the field's name for the error to
// point at it.
std::optional<glm::vec3> readVector(const json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3 || !std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); })) {
        ctx.error("expected an array of 3 numbers");
        return std::nullopt;
    }
    glm::vec3 v(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        ctx.error("expected finite numbers");
        return std::nullopt;
    }
    return v;
}

std::optional<Interpolation> readInterpolation(const json& j, LoadContext& ctx) {
    Where w(ctx, "interpolation");
    if (j == "linear") return Interpolation::Linear;
    if (j == "smooth") return Interpolation::Smooth;
    ctx.error("expected \"linear\" or \"smooth\"");
    return std::nullopt;
}

// Sampling does a binary search and relies on this order. The sort is stable, so keys with equal
// times stay in file order: with keys at 0, 1, 1 and 2, the curve runs up to the first key at 1
// and goes on from the second, which makes a jump.
void sortKeys(VectorCurve& c) {
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; });
}

// Returns nothing when the track has no usable key. A bad key is reported and skipped while the
// others are kept.
std::optional<BoneTrack> readTrack(const std::string& bone, const json& j, Interpolation clipDefault, LoadContext& ctx) {
    Where w(ctx, "bones." + bone);
    if (!j.is_object()) {
        ctx.error("expected {\"keys\": [...]}");
        return std::nullopt;
    }
    BoneTrack track;
    track.bone = bone;
    Interpolation interpolation = clipDefault;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "interpolation") {
            // A bad value is reported and the clip's own interpolation stays in force.
            if (auto i = readInterpolation(it.value(), ctx)) interpolation = *i;
        } else if (it.key() != "keys" && it.key() != "comment") {
            Where k(ctx, it.key());
            ctx.error("unknown key");
        }
    }
    // contains comes first because operator[] on a const JSON object must not be given a missing
    // key.
    if (!j.contains("keys") || !j["keys"].is_array()) {
        Where k(ctx, "keys");
        ctx.error("expected an array of keys");
        return std::nullopt;
    }
    const json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        Where k(ctx, "keys[" + std::to_string(i) + "]");
        const json& key = keys[i];
        if (!key.is_object() || !key.contains("time")) {
            ctx.error("a key is {\"time\": t, \"rotation\": [x, y, z]} and/or \"position\"");
            continue;
        }
        auto time = readTime(key["time"], ctx);
        if (!time) continue;
        bool any = false;
        for (auto f = key.begin(); f != key.end(); ++f) {
            if (f.key() == "time" || f.key() == "comment") continue;
            Where fw(ctx, f.key());
            if (f.key() != "rotation" && f.key() != "position") {
                ctx.error("unknown key");
                continue;
            }
            auto v = readVector(f.value(), ctx);
            if (!v) continue;
            (f.key() == "rotation" ? track.rotation : track.position).keys.push_back({*time, *v});
            any = true;
        }
        // A field that is present but malformed has already been reported, so this speaks up only
        // when neither field is there.
        if (!any && !key.contains("rotation") && !key.contains("position")) ctx.error("a key needs a \"rotation\" or a \"position\"");
    }
    track.rotation.interpolation = track.position.interpolation = interpolation;
    sortKeys(track.rotation);
    sortKeys(track.position);
    // Also drops a track whose "keys" array is empty, without an error.
    if (track.rotation.empty() && track.position.empty()) return std::nullopt;
    return track;
}

// A bad time, component or argument drops the whole event, while an unknown key is reported and
// the event kept.
std::optional<AnimationEvent> readEvent(const json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("time") || !j.contains("call") || !j["call"].is_string() || j["call"].get<std::string>().empty()) {
        ctx.error("an event is {\"time\": t, \"call\": \"Operation\"} with an optional \"arg\" and \"component\"");
        return std::nullopt;
    }
    AnimationEvent e;
    auto time = readTime(j["time"], ctx);
    if (!time) return std::nullopt;
    e.time = *time;
    e.operation = j["call"].get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "time" || key == "call" || key == "comment") continue;
        Where w(ctx, key);
        const json& v = it.value();
        if (key == "component") {
            if (!v.is_string()) {
                ctx.error("expected a component type name");
                return std::nullopt;
            }
            e.component = v.get<std::string>();
        } else if (key == "arg") {
            // The integer test must come before is_number, which is true for integers too. So 2
            // becomes an int and 2.0 a float.
            if (v.is_boolean()) e.arg = v.get<bool>();
            else if (v.is_number_integer()) e.arg = v.get<int>();
            else if (v.is_number()) e.arg = v.get<float>();
            else if (v.is_string()) e.arg = v.get<std::string>();
            else {
                ctx.error("an argument is an int, a float, a string or a bool");
                return std::nullopt;
            }
        } else {
            ctx.error("unknown key");
        }
    }
    return e;
}

} // namespace

// Returns null only when the top level is not an object. Other mistakes are logged under the given
// file label and the clip is built from what remains.
std::shared_ptr<const AnimationClip> AnimationClipLoader::parse(const json& j, const std::string& name, const std::string& file) {
    LoadContext ctx(file, nullptr);
    if (!j.is_object()) {
        ctx.error("a clip is an object with \"bones\" and optional \"events\", \"loop\", \"length\", \"interpolation\"");
        return nullptr;
    }
    bool loop = false;
    std::optional<float> length;
    Interpolation interpolation = Interpolation::Linear;
    // The settings get a pass of their own before the bones, since readTrack needs the clip's
    // interpolation as its default wherever it stands in the file.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "loop") {
            Where w(ctx, key);
            if (it->is_boolean()) loop = it->get<bool>();
            else ctx.error("expected true or false");
        } else if (key == "length") {
            Where w(ctx, key);
            if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= 0) length = it->get<float>();
            else ctx.error("expected a number of seconds, 0 or more");
        } else if (key == "interpolation") {
            if (auto i = readInterpolation(*it, ctx)) interpolation = *i;
        } else if (key != "bones" && key != "events" && key != "comment") {
            Where w(ctx, key);
            ctx.error("unknown key");
        }
    }

    std::vector<BoneTrack> tracks;
    // Latest time of any accepted key or event, used as the length when the file gives none.
    float lastTime = 0;
    if (j.contains("bones")) {
        if (!j["bones"].is_object()) {
            Where w(ctx, "bones");
            ctx.error("expected an object of bone names");
        } else {
            for (auto it = j["bones"].begin(); it != j["bones"].end(); ++it) {
                auto track = readTrack(it.key(), it.value(), interpolation, ctx);
                if (!track) continue;
                // readTrack has sorted the curves, so the last key is the latest. back() on an
                // empty curve would be undefined, hence the check.
                for (const VectorCurve* c : {&track->rotation, &track->position})
                    if (!c->empty()) lastTime = std::max(lastTime, c->keys.back().time);
                tracks.push_back(std::move(*track));
            }
        }
    }

    std::vector<AnimationEvent> events;
    if (j.contains("events")) {
        const json& list = j["events"];
        if (!list.is_array()) {
            Where w(ctx, "events");
            ctx.error("expected an array of events");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                Where w(ctx, "events[" + std::to_string(i) + "]");
                if (auto e = readEvent(list[i], ctx)) {
                    lastTime = std::max(lastTime, e->time);
                    events.push_back(std::move(*e));
                }
            }
        }
    }

    // A given length wins even over later keys. With keys up to 1.2 and an event at 1.5, the clip
    // lasts 1.5 s if no length is given. With "length": 1 it lasts 1 s, and the loop below moves
    // the event to 1.
    float clipLength = length.value_or(lastTime);
    for (auto& e : events) {
        if (e.time <= clipLength) continue;
        ctx.push("events");
        ctx.error("the event \"" + e.operation + "\" lies after the end of the clip; it fires at the end");
        ctx.pop();
        e.time = clipLength;
    }
    // Events go in unsorted, as the AnimationClip constructor orders them by time. Those moved to
    // the end keep their file order there, because that sort is stable.
    return std::make_shared<AnimationClip>(name, clipLength, loop, std::move(tracks), std::move(events));
}

// Returns null after logging the reason. Failures are not stored, so asking again for a missing
// clip reads the disk and logs again.
std::shared_ptr<const AnimationClip> AnimationClipLoader::load(AssetLibrary& assets, const std::string& name) {
    if (auto cached = assets.get<AnimationClip>(name)) return cached;
    fs::path file = assets.root() / "anim" / (name + ".json");
    // Relative to the parent of the assets root, so messages read like "assets/anim/Walk.json"
    // when the root directory is called assets.
    std::string label = file.lexically_relative(assets.root().parent_path()).string();
    // Must come before the read: an absolute name would replace the assets root in the joined
    // path, and ".." could climb out of it. A subdirectory such as "boy/Walk" is accepted.
    if (name.empty() || name.find("..") != std::string::npos || fs::path(name).is_absolute()) {
        Log::error("\"" + name + "\" is not the name of an animation clip");
        return nullptr;
    }
    BoundedRead read = readBoundedFile(file);
    if (!read.ok()) {
        Log::error(label + (read.status == BoundedRead::Status::Missing ? ": no such animation clip" : ": " + read.problem));
        return nullptr;
    }
    std::string problem;
    const auto j = parseBoundedJson(read.text, &problem);
    if (!j) {
        Log::error(label + ": not valid JSON (" + problem + ")");
        return nullptr;
    }
    auto clip = parse(*j, name, label);
    // Later calls with this name share the same clip and don't touch the file.
    if (clip) assets.add<AnimationClip>(name, clip);
    return clip;
}

} // namespace limber

/*
 * Finds the mesh of a body description in one process-wide list, or builds and stores it. A lookup
 * first tests whether the caller's shared segments and shapes are the ones an entry last matched,
 * then falls back to a name hash and a full comparison. Either hit moves its entry to the back, so
 * the list stays in the order of use that the eviction after a build relies on.
 */
#include "engine/render/BodyMeshCache.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

namespace limber {

namespace {

struct Entry {
    BodyDescription description;
    std::uint64_t key = 0;
    BodyMeshCache::Built built;
    // The shared values last found equal to the description's segments and shapes.
    SharedValue<std::vector<BodySegment>> seenSegments;
    SharedValue<std::vector<BodyBlendShape>> seenShapes;
};

// Held for the whole of get, the build included: threads asking for the same new description build
// it once while the others wait.
std::mutex lock;
std::vector<Entry> entries; // least recently asked for first
std::atomic<int> buildCount{0};

// A key from the names and sizes in a description (not its numbers, which are
// many): equal descriptions have equal keys, and only an entry with the same key
// is compared in full.
std::uint64_t keyOf(const std::vector<BodyBone>& bones, int sides, const std::vector<BodySegment>& segments,
                    const std::vector<BodyBlendShape>& blendShapes) {
    std::uint64_t h = 0;
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    std::hash<std::string_view> text;
    mix(static_cast<std::uint64_t>(sides));
    mix(bones.size());
    for (const BodyBone& b : bones) mix(text(b.name));
    mix(segments.size());
    for (const BodySegment& s : segments) mix(text(s.bone));
    mix(blendShapes.size());
    // Different descriptions may share a key, since spacing and the contents of the edits stay out
    // of it; the full comparison in get tells them apart.
    for (const BodyBlendShape& s : blendShapes) mix(text(s.name) + s.edits.size());
    return h;
}

} // namespace

BodyMeshCache::Built BodyMeshCache::get(const BodyDescription& d) {
    return get(d.bones, d.sides, d.spacing, SharedValue<std::vector<BodySegment>>(d.segments),
               SharedValue<std::vector<BodyBlendShape>>(d.blendShapes));
}

BodyMeshCache::Built BodyMeshCache::get(const std::vector<BodyBone>& bones, int sides, float spacing,
                                        const SharedValue<std::vector<BodySegment>>& segments,
                                        const SharedValue<std::vector<BodyBlendShape>>& blendShapes) {
    std::lock_guard<std::mutex> hold(lock);
    auto use = [&](size_t i) {
        // Moved out before the erase and put back last: using index 1 of A B C D leaves A C D B.
        // References into entries no longer hold after this, so both loops return at once.
        Entry found = std::move(entries[i]);
        entries.erase(entries.begin() + static_cast<long>(i));
        found.seenSegments = segments;
        found.seenShapes = blendShapes;
        entries.push_back(std::move(found));
        return entries.back().built;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.seenSegments.sameAs(segments) && e.seenShapes.sameAs(blendShapes) && e.description.sides == sides &&
            e.description.spacing == spacing && e.description.bones == bones)
            return use(i);
    }
    const std::uint64_t key = keyOf(bones, sides, *segments, *blendShapes);
    for (size_t i = 0; i < entries.size(); ++i) {
        const BodyDescription& held = entries[i].description;
        if (entries[i].key != key || held.sides != sides || held.spacing != spacing || !(held.segments == *segments) ||
            !(held.blendShapes == *blendShapes) || !(held.bones == bones))
            continue;
        return use(i);
    }
    BodyMeshBuilder builder(bones, sides, spacing);
    // Braces evaluate left to right, so build() has run before problems() and drapes() are read.
    Built built{std::make_shared<const Mesh>(builder.build(*segments, *blendShapes)), builder.problems(), builder.drapes()};
    ++buildCount;
    entries.push_back({BodyDescription{bones, sides, spacing, *segments, *blendShapes}, key, built, segments, blendShapes});
    // Drop the oldest that no scene holds any more; held ones stay findable.
    for (size_t i = 0; entries.size() > kept && i + 1 < entries.size();) {
        // A count of 1 is the entry's own pointer. With five entries and the first held by a
        // scene, i steps past it, an unheld second one goes and the loop stops at four; when all
        // are held the list stays longer.
        if (entries[i].built.mesh.use_count() == 1)
            entries.erase(entries.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return built;
}

int BodyMeshCache::builds() { return buildCount; }

} // namespace limber

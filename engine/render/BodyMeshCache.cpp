#include "engine/render/BodyMeshCache.h"

#include <atomic>
#include <mutex>

namespace limber {

namespace {

struct Entry {
    BodyDescription description;
    BodyMeshCache::Built built;
};

std::mutex lock;
std::vector<Entry> entries; // least recently asked for first
std::atomic<int> buildCount{0};

} // namespace

BodyMeshCache::Built BodyMeshCache::get(const BodyDescription& d) {
    std::lock_guard<std::mutex> hold(lock);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!(entries[i].description == d)) continue;
        Entry found = std::move(entries[i]);
        entries.erase(entries.begin() + static_cast<long>(i));
        entries.push_back(std::move(found));
        return entries.back().built;
    }
    BodyMeshBuilder builder(d.bones, d.sides, d.spacing);
    Built built{std::make_shared<const Mesh>(builder.build(d.segments, d.blendShapes)), builder.problems(), builder.drapes()};
    ++buildCount;
    entries.push_back({d, built});
    // Drop the oldest that no scene holds any more; held ones stay findable.
    for (size_t i = 0; entries.size() > kept && i + 1 < entries.size();) {
        if (entries[i].built.mesh.use_count() == 1)
            entries.erase(entries.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return built;
}

int BodyMeshCache::builds() { return buildCount; }

} // namespace limber

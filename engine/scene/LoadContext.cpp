/*
 * Keeps a numbered list of the objects of a file, joins their paths only when a lookup asks, and
 * holds references back until the builder runs them. Messages take their place in the file from
 * the pushed segments, or from the stored location while a held-back reference runs.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/Log.h"

namespace limber {

std::string LoadContext::location() const {
    if (!fixupLocation_.empty()) return fixupLocation_;
    std::string out;
    for (const auto& s : path_) {
        // An index joins without a dot: "objects", "[2]", "fields" gives "objects[2].fields".
        if (!out.empty() && s.front() != '[') out += '.';
        out += s;
    }
    return out;
}

void LoadContext::error(const std::string& message) {
    ++errors_;
    std::string where = location();
    Log::error(file_ + (where.empty() ? "" : ": " + where) + ": " + message);
}

void LoadContext::warning(const std::string& message) {
    ++warnings_;
    std::string where = location();
    Log::warning(file_ + (where.empty() ? "" : ": " + where) + ": " + message);
}

int LoadContext::registerObject(int above, std::string name, SceneObject* object) {
    registered_.push_back({above, std::move(name), object});
    return static_cast<int>(registered_.size() - 1);
}

SceneObject* LoadContext::findObject(const std::string& path) const {
    // Goes on from the last lookup: with "Canvas" at 0, a "Panel" above 0 becomes "Canvas/Panel".
    for (size_t i = paths_.size(); i < registered_.size(); ++i) {
        const Registered& r = registered_[i];
        // One registered earlier: a parent is registered before what is below it.
        paths_.push_back(r.above >= 0 && static_cast<size_t>(r.above) < i ? paths_[static_cast<size_t>(r.above)] + "/" + r.name : r.name);
        objects_[paths_.back()] = r.object;
    }
    auto it = objects_.find(path);
    return it == objects_.end() ? nullptr : it->second;
}

void LoadContext::defer(std::function<void(LoadContext&)> fixup) { fixups_.push_back({location(), std::move(fixup)}); }

void LoadContext::runFixups() {
    // A fixup must not defer another: growing the list would invalidate this loop.
    for (auto& f : fixups_) {
        fixupLocation_ = f.location;
        f.apply(*this);
    }
    fixupLocation_.clear();
    fixups_.clear();
}

} // namespace limber

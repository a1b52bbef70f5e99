#include "engine/scene/LoadContext.h"

#include "engine/core/Log.h"

namespace limber {

std::string LoadContext::location() const {
    if (!fixupLocation_.empty()) return fixupLocation_;
    std::string out;
    for (const auto& s : path_) {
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

SceneObject* LoadContext::findObject(const std::string& path) const {
    for (; indexed_ < registered_.size(); ++indexed_) objects_[registered_[indexed_].first] = registered_[indexed_].second;
    auto it = objects_.find(path);
    return it == objects_.end() ? nullptr : it->second;
}

void LoadContext::defer(std::function<void(LoadContext&)> fixup) { fixups_.push_back({location(), std::move(fixup)}); }

void LoadContext::runFixups() {
    for (auto& f : fixups_) {
        fixupLocation_ = f.location;
        f.apply(*this);
    }
    fixupLocation_.clear();
    fixups_.clear();
}

} // namespace limber

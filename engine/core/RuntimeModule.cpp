/*
 * Keeps adopted modules in one static list and lets go of them when the static resets run; the
 * first adoption registers that reset, later ones only add to the list.
 */
#include "engine/core/RuntimeModule.h"

#include <vector>

namespace limber::detail {

namespace {
struct Adopted {
    Runtime* runtime;
    std::shared_ptr<void> module;
    std::function<void(Runtime&)> release;
};

std::vector<Adopted>& adopted() {
    static std::vector<Adopted> list;
    return list;
}

void releaseAll() {
    // Newest first: later modules may use earlier ones while they go.
    auto list = std::move(adopted());
    adopted().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // The release function runs while the module still exists; only then is this list's share
        // of it dropped.
        it->release(*it->runtime);
        it->module.reset();
    }
}
} // namespace

void adoptModule(Runtime& runtime, std::shared_ptr<void> module, std::function<void(Runtime&)> release) {
    static const bool registered = [] {
        Runtime::addStaticReset(releaseAll);
        return true;
    }();
    (void)registered;
    adopted().push_back({&runtime, std::move(module), std::move(release)});
}

} // namespace limber::detail

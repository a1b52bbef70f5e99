#pragma once
// One typed game event: components subscribe with themselves as the owner, and
// a callback runs only while its owner is alive, so nothing needs undoing when
// a scene goes. Callbacks run in the order they were added; one added while the
// event runs is called from the next time on.
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace limber {

template <class... Args>
class GameEvent {
public:
    using Callback = std::function<void(Args...)>;

    void subscribe(const EngineObject& owner, Callback callback) {
        prune();
        entries_.push_back({owner.liveToken(), std::move(callback)});
    }
    void emit(Args... args) {
        const auto snapshot = entries_;
        for (const Entry& e : snapshot)
            if (const auto token = e.owner.lock(); token && token->target) e.callback(args...);
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<LiveToken> owner;
        Callback callback;
    };
    void prune() {
        std::erase_if(entries_, [](const Entry& e) {
            const auto token = e.owner.lock();
            return !token || !token->target;
        });
    }
    std::vector<Entry> entries_;
};

} // namespace limber

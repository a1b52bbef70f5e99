#pragma once
// One typed game event: components subscribe with themselves as the owner, and
// a callback runs only while its owner is alive, so nothing needs undoing when
// a scene goes. Callbacks run in the order they were added; one added while the
// event runs is called from the next time on. Raising an event allocates
// nothing, so it may be raised every frame.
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
        if (emitting_ == 0) prune();
        entries_.push_back(std::make_unique<Entry>(Entry{owner.liveToken(), std::move(callback)}));
    }
    void emit(Args... args) {
        ++emitting_;
        // Entries stay where they are while a callback runs, even if the list grows.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = *entries_[i];
            if (const auto token = e.owner.lock(); token && token->target) e.callback(args...);
        }
        --emitting_;
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<LiveToken> owner;
        Callback callback;
    };
    void prune() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
            const auto token = e->owner.lock();
            return !token || !token->target;
        });
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    int emitting_ = 0;
};

} // namespace limber

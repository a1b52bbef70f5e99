#pragma once
// The outfit system's change event: callbacks taking the piece that changed,
// or none after a removal. Callbacks run in the order they were added; one may
// add or remove callbacks while the event runs (those take effect next time).
#include <functional>
#include <utility>
#include <vector>

namespace limber {

class Outfit;

class OutfitChangedEvent {
public:
    using Callback = std::function<void(Outfit*)>;

    int add(Callback callback) {
        callbacks_.emplace_back(++next_, std::move(callback));
        return next_;
    }
    void remove(int id) {
        for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it)
            if (it->first == id) {
                callbacks_.erase(it);
                return;
            }
    }
    void invoke(Outfit* outfit) const {
        auto snapshot = callbacks_;
        for (auto& [id, callback] : snapshot)
            if (contains(id)) callback(outfit);
    }
    size_t size() const { return callbacks_.size(); }

private:
    bool contains(int id) const {
        for (auto& entry : callbacks_)
            if (entry.first == id) return true;
        return false;
    }
    std::vector<std::pair<int, Callback>> callbacks_;
    int next_ = 0;
};

} // namespace limber

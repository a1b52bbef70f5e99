/*
 * Delivers a finger event to its handlers in order of subscription. Removal only marks an entry
 * while emit() is running, and the outermost emit() erases the marked ones when it finishes.
 */
#include "engine/input/FingerSignal.h"

#include <algorithm>

namespace limber {

void FingerSignal::subscribe(int id, Handler handler) {
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
}

bool FingerSignal::unsubscribe(int id) {
    bool found = false;
    for (auto& e : entries_)
        if (e->id == id && !e->removed) {
            e->removed = true;
            found = true;
        }
    if (!found) return false;
    // Erasing now would shift the indexes of a running emit() and could destroy the handler that
    // is executing.
    if (emitting_ > 0) dirty_ = true;
    else entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->removed; }), entries_.end());
    return true;
}

void FingerSignal::emit(const Finger& finger) {
    ++emitting_;
    // The count is taken up front so that handlers added during delivery wait for the next event.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (!e->removed) e->handler(finger);
    }
    // A handler may cause a nested emit(); only when the last level ends is no loop walking the
    // list.
    if (--emitting_ == 0 && dirty_) {
        dirty_ = false;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->removed; }), entries_.end());
    }
}

size_t FingerSignal::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->removed; }));
}

} // namespace limber

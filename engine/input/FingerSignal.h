#pragma once
// Code listeners of one kind of finger event. Listeners may subscribe and
// unsubscribe while the event is being delivered: a listener removed then is
// not called again, one added then is called from the next event on.
#include "engine/input/Finger.h"

#include <functional>
#include <memory>
#include <vector>

namespace limber {

class FingerSignal {
public:
    using Handler = std::function<void(const Finger&)>;

    void subscribe(int id, Handler handler);
    bool unsubscribe(int id);
    void emit(const Finger& finger);
    size_t size() const;

private:
    struct Entry {
        int id;
        Handler handler;
        bool removed = false;
    };
    // Entries stay where they are while a handler runs, even if the list grows.
    std::vector<std::unique_ptr<Entry>> entries_;
    int emitting_ = 0;
    bool dirty_ = false;
};

} // namespace limber

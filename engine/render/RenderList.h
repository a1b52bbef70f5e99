#pragma once
// The enabled drawables of one kind in one runtime, kept by the components
// themselves (added when enabled, removed when disabled) so the renderer walks
// a short list each frame instead of searching every object. Order is not
// kept: the renderer sorts what it draws.
#include "engine/core/RuntimeModule.h"

#include <algorithm>
#include <vector>

namespace limber {

template <class T>
class RenderList {
public:
    explicit RenderList(Runtime&) {}
    static RenderList& of(Runtime& runtime) { return runtimeModule<RenderList>(runtime); }
    // None when the runtime never had a drawable of this kind.
    static const std::vector<T*>& items(const Runtime& runtime) {
        static const std::vector<T*> none;
        const RenderList* list = runtime.service<RenderList>();
        return list ? list->items_ : none;
    }

    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        *it = items_.back();
        items_.pop_back();
    }

private:
    std::vector<T*> items_;
};

} // namespace limber

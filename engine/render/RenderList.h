#pragma once
// The enabled drawables of one kind, kept by the components themselves so the
// renderer walks a short list each frame instead of searching every object.
// Order is not kept: the renderer sorts what it draws.
#include <algorithm>
#include <vector>

namespace limber {

template <class T>
class RenderList {
public:
    static const std::vector<T*>& items() { return list(); }
    static void add(T* item) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
    }
    static void remove(T* item) {
        auto& l = list();
        auto it = std::find(l.begin(), l.end(), item);
        if (it == l.end()) return;
        *it = l.back();
        l.pop_back();
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace limber

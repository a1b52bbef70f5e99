#pragma once
// Engine modules (screen, UI, input, tweens) that exist once per runtime and
// come into being on first use, so that a test world or the app gets them
// without wiring. The module is provided as a service of its own type (a
// service provided beforehand wins) and, when it is a RuntimeSystem, stepped
// by the runtime. The runtime owns its modules and frees them, newest first,
// when it shuts down, after its objects.
#include "engine/core/Runtime.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace limber {

template <class T>
T& runtimeModule(Runtime& runtime) {
    if (T* existing = runtime.service<T>()) return *existing;
    auto module = std::make_shared<T>(runtime);
    T* raw = module.get();
    runtime.provide<T>(raw);
    if constexpr (std::is_base_of_v<RuntimeSystem, T>) runtime.addSystem(raw);
    runtime.adoptModule(std::move(module), [raw](Runtime& rt) {
        if constexpr (std::is_base_of_v<RuntimeSystem, T>) rt.removeSystem(raw);
        if (rt.service<T>() == raw) rt.provide<T>(nullptr);
    });
    return *raw;
}

} // namespace limber

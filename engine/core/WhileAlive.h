#pragma once
// Wraps a callback that an outside party (an SDK, a platform service) may call
// after the object it belongs to is gone (a scene reset, the end of a test):
// the wrapper calls it only while `owner` is alive and otherwise does nothing,
// returning a default value when the callback returns one.
#include "engine/core/Ref.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace limber {

template <class F>
auto whileAlive(const EngineObject& owner, F f) {
    return [alive = std::weak_ptr<LiveToken>(owner.liveToken()), f = std::move(f)](auto&&... args) {
        using Result = decltype(f(std::forward<decltype(args)>(args)...));
        auto token = alive.lock();
        if (!token || !token->target) {
            if constexpr (std::is_void_v<Result>) return;
            else return Result{};
        }
        return f(std::forward<decltype(args)>(args)...);
    };
}

} // namespace limber

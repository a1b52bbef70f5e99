#pragma once
// Weak handles. Every engine object owns a small shared token that points back
// at it; destruction clears the token, so a handle held anywhere reads as not
// alive from then on. Dereferencing one that is not alive is a programmer
// error (ask alive() first): it stops a debug build.
#include "engine/core/Check.h"

#include <memory>
#include <type_traits>

namespace limber {

struct LiveToken {
    void* target = nullptr;
};

// Base of everything a Ref can point at (scene objects and components).
class EngineObject {
public:
    EngineObject() : token_(std::make_shared<LiveToken>(LiveToken{this})) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { token_->target = nullptr; }

    bool isAlive() const { return token_->target != nullptr; }
    const std::shared_ptr<LiveToken>& liveToken() const { return token_; }

protected:
    void markDead() { token_->target = nullptr; }

private:
    std::shared_ptr<LiveToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        if (target) {
            token_ = static_cast<const EngineObject*>(target)->liveToken();
            ptr_ = target;
        } else {
            token_.reset();
            ptr_ = nullptr;
        }
    }

    T* get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* checked() const {
        T* target = get();
        LIMBER_CHECK(target, "a Ref that refers to nothing alive was dereferenced");
        return target;
    }

    std::shared_ptr<LiveToken> token_;
    T* ptr_ = nullptr;
};

} // namespace limber

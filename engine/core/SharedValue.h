#pragma once
// A field value that never changes once set, held by every copy of a template
// instead of each copy owning one: copying it copies a handle. Setting it gives
// the holder a new value of its own and leaves the other holders' as it was, so
// no copy ever sees another's change. For large descriptions (a body's segments
// and shapes) that many copies read and none edits in place; not for values
// that refer to objects (their references are filled in after reading).
#include "engine/core/FieldCodec.h"

#include <memory>
#include <utility>

namespace limber {

template <class T>
class SharedValue {
public:
    SharedValue() : value_(empty()) {}
    SharedValue(T value) : value_(std::make_shared<const T>(std::move(value))) {}
    SharedValue& operator=(T value) {
        value_ = std::make_shared<const T>(std::move(value));
        return *this;
    }

    const T& get() const { return *value_; }
    operator const T&() const { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }

    // The very same value (not only an equal one): what was read once and handed on.
    bool sameAs(const SharedValue& other) const { return value_ == other.value_; }

    friend bool operator==(const SharedValue& a, const SharedValue& b) { return a.sameAs(b) || *a.value_ == *b.value_; }

private:
    static const std::shared_ptr<const T>& empty() {
        static const std::shared_ptr<const T> none = std::make_shared<const T>();
        return none;
    }
    std::shared_ptr<const T> value_;
};

template <class T>
struct FieldCodec<SharedValue<T>> {
    static void read(SharedValue<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        // Read into a value of its own: a failed read keeps what the field held, as it does for T.
        T value = out.get();
        FieldCodec<T>::read(value, j, ctx);
        out = std::move(value);
    }
};

} // namespace limber

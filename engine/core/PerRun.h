#pragma once
// A static value that lives for one run: every new Runtime sets it back to the
// value it was made with, so state a game class keeps in a static (its single
// instance, a quitting flag, a test's injected draw) never leaks from one run
// (or one test) into the next. Made during static initialisation or later; it
// must outlive every Runtime, which is what a static does.
#include "engine/core/Runtime.h"

#include <utility>

namespace limber {

template <class V>
class PerRun {
public:
    PerRun() : PerRun(V{}) {}
    explicit PerRun(V initial) : initial_(initial), value_(std::move(initial)) {
        Runtime::addStaticReset([this] { value_ = initial_; });
    }
    PerRun(const PerRun&) = delete;
    PerRun& operator=(const PerRun&) = delete;

    PerRun& operator=(V value) {
        value_ = std::move(value);
        return *this;
    }
    V& value() { return value_; }
    const V& value() const { return value_; }
    operator const V&() const { return value_; }

private:
    V initial_;
    V value_;
};

} // namespace limber

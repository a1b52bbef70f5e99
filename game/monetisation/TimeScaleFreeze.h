#pragma once
// Stops game time while a popup is up and gives back the time scale it found.
// Popups can overlap (no ad while the no-internet popup waits, two failed
// rewarded ads in a row); the scale is remembered when the first hold begins
// and restored when the last one ends, so an inner popup never "restores" the
// 0 set by an outer one.
#include "engine/core/Runtime.h"

namespace limber {

class TimeScaleFreeze {
public:
    // Ends its hold when it goes out of scope, also when the routine that
    // keeps it is stopped.
    class Hold {
    public:
        Hold(TimeScaleFreeze& freeze, Runtime& runtime) : freeze_(&freeze), runtime_(&runtime) { freeze.begin(runtime); }
        Hold(Hold&& other) noexcept : freeze_(other.freeze_), runtime_(other.runtime_) { other.freeze_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold() { release(); }
        void release() {
            if (freeze_) freeze_->end(*runtime_);
            freeze_ = nullptr;
        }

    private:
        TimeScaleFreeze* freeze_;
        Runtime* runtime_;
    };

    Hold hold(Runtime& runtime) { return Hold(*this, runtime); }
    int holds() const { return holds_; }

private:
    void begin(Runtime& runtime) {
        if (holds_++ == 0) saved_ = runtime.time().timeScale;
        runtime.setTimeScale(0);
    }
    void end(Runtime& runtime) {
        if (holds_ > 0 && --holds_ == 0) runtime.setTimeScale(saved_);
    }

    int holds_ = 0;
    double saved_ = 1;
};

} // namespace limber

/*
 * Runs routines and delayed calls from a single tick. start takes over the coroutine frame and
 * runs it to its first wait; beginWait notes when that wait ends, and tick resumes what is ready.
 * Stopping goes through destroyState, which puts off destroying a frame that is executing.
 * Finished states stay in the list until compact, so tick can go through it by index while
 * routines start and stop others.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/routine/RoutineMemory.h"

#include <algorithm>

namespace limber {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& s : states_) destroyState(*s);
    states_.clear();
    delayed_.clear();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine, std::string_view name) {
    if (!routine.valid()) return {};
    auto state = std::allocate_shared<RoutineState>(routine_memory::Allocator<RoutineState>{});
    state->scheduler = this;
    state->owner = owner;
    state->name.assign(name.data(), name.size());
    // From here on the state owns the frame, and destroyState must destroy it.
    state->root = routine.release();
    state->current = state->root;
    state->root.promise().state = state.get();
    // Listed before it first runs, so that stop calls made by the routine itself can find it.
    states_.push_back(state);
    resume(*state); // runs to its first wait, like a direct call
    return RoutineHandle(state);
}

void RoutineScheduler::beginWait(RoutineState& state) {
    state.suspendFrame = time_.frameCount;
    switch (state.wait.kind) {
    // At game time 10, Wait(0.5) is due at 10.5. NextFrame and Until need no time; the frame
    // number is enough for them.
    case WaitKind::GameTime: state.wakeTime = time_.time + state.wait.seconds; break;
    case WaitKind::RealTime: state.wakeTime = time_.unscaledTime + state.wait.seconds; break;
    default: break;
    }
}

bool RoutineScheduler::ready(RoutineState& s) const {
    // Holds back even a zero-second wait until a later frame.
    if (time_.frameCount <= s.suspendFrame) return false;
    switch (s.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    // The epsilon keeps rounding in the summed frame times from delaying a wait by a frame.
    case WaitKind::GameTime: return time_.time + Time::epsilon >= s.wakeTime;
    case WaitKind::RealTime: return time_.unscaledTime + Time::epsilon >= s.wakeTime;
    case WaitKind::Until: return !s.wait.condition || s.wait.condition();
    }
    return true;
}

void RoutineScheduler::resume(RoutineState& s) {
    if (s.finished || s.stopRequested || !s.current) return;
    // Cleared before resuming, since the coroutine stores its next wait here while it runs.
    s.wait = {};
    s.running = true;
    // This may be a nested child; its end moves current back to the parent within the same call.
    s.current.resume();
    s.running = false;
    // Carries out a stop requested while the routine ran, and frees one that reached its end.
    if (s.stopRequested || s.finished) destroyState(s);
}

void RoutineScheduler::destroyState(RoutineState& s) {
    // A coroutine that is executing must not be destroyed, even when the request comes from its
    // own code.
    if (s.running) {
        s.stopRequested = true; // destroyed once it suspends
        return;
    }
    s.finished = true;
    if (s.root) {
        Routine::Handle root = s.root;
        // The handles are cleared first because destroying the frame runs the destructors of its
        // locals, which may call back into the scheduler.
        s.root = {};
        s.current = {};
        // Awaited children go too: their Routine objects live in the frames of their parents.
        root.destroy();
    }
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.lock()) {
        s->stopRequested = true;
        destroyState(*s);
    }
}

void RoutineScheduler::stop(Component* owner, std::string_view name) {
    for (auto& s : states_)
        if (s->owner == owner && s->name == name && !s->finished) {
            s->stopRequested = true;
            destroyState(*s);
        }
}

// Delayed calls of the owner stay pending; cancelInvoke is what ends those.
void RoutineScheduler::stopAll(Component* owner) {
    for (auto& s : states_)
        if (s->owner == owner && !s->finished) {
            s->stopRequested = true;
            destroyState(*s);
        }
    // During a tick the list must keep its positions, so tick compacts it at the end instead.
    if (!ticking_) compact();
}

void RoutineScheduler::invoke(Component* owner, std::string_view operation, double delaySeconds) {
    // Due on game time, so a delay does not advance while that clock stands still.
    delayed_.push_back({owner, std::string(operation), time_.time + delaySeconds, false});
}

bool RoutineScheduler::isInvoking(const Component* owner, std::string_view operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.owner == owner && (operation.empty() || d.operation == operation);
    });
}

void RoutineScheduler::cancelInvoke(Component* owner, std::string_view operation) {
    for (auto& d : delayed_)
        if (d.owner == owner && (operation.empty() || d.operation == operation)) d.cancelled = true;
}

void RoutineScheduler::tick() {
    ticking_ = true;
    // Routines started during this pass are appended and wait for the next frame.
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        // Checked again for each entry, because a routine earlier in the pass may have stopped
        // this one.
        if (!s.finished && !s.stopRequested && ready(s)) resume(s);
    }
    // Counted after the routines ran: a zero-delay call one of them just added fires now, while
    // calls added by the loop below wait for the next tick.
    size_t calls = delayed_.size();
    for (size_t i = 0; i < calls; ++i) {
        if (delayed_[i].cancelled || time_.time + Time::epsilon < delayed_[i].due) continue;
        // Marked before the call, so isInvoking no longer counts it and an operation that
        // schedules itself again adds a fresh entry.
        delayed_[i].cancelled = true;
        Component* owner = delayed_[i].owner;
        std::string operation = delayed_[i].operation; // the call may add more delayed calls
        if (owner) owner->callOperation(operation);
    }
    ticking_ = false;
    compact();
}

void RoutineScheduler::compact() {
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; }),
                  states_.end());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                   delayed_.end());
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(),
                                             [](const std::shared_ptr<RoutineState>& s) { return !s->finished; }));
}

} // namespace limber

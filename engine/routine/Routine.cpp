/*
 * Links coroutine frames into a chain of parents and children that the scheduler sees as one
 * routine. Awaiting a child makes it the state's current frame, and its end hands control back to
 * the parent. A timed wait stores its request in the shared state, where the scheduler picks it
 * up.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineMemory.h"
#include "engine/routine/RoutineScheduler.h"

#include <exception>

namespace limber {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child shares its parent's state, so a wait begun at any depth suspends the one routine
    // the scheduler knows.
    RoutineState* state = parent.promise().state;
    handle_.promise().state = state;
    handle_.promise().continuation = parent;
    if (state) state->current = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->current = promise.continuation;
        // Returning the parent's handle resumes it directly, without waiting for another frame.
        return promise.continuation;
    }
    // With no parent this is the root frame; the scheduler destroys it after resume() returns.
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

void* Routine::promise_type::operator new(std::size_t size) { return routine_memory::allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { routine_memory::release(frame, size); }

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. The coroutine then goes on to its final suspend, so a parent
        // continues as if the child had ended normally.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("Routine stopped by an unknown exception");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    state->wait = std::move(request);
    state->scheduler->beginWait(*state);
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

} // namespace limber

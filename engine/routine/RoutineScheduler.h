#pragma once
// Owns every running routine and every pending delayed call, and resumes them
// once per frame in the order they were started.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineMemory.h"
#include "engine/time/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

class Component;
class RoutineScheduler;

// A routine's name, in the routines' own recycled memory: a long name (longer than a short
// string holds in place, which on 32-bit targets is 10 characters) takes no heap either.
using RoutineName = std::basic_string<char, std::char_traits<char>, routine_memory::Allocator<char>>;

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineName name;
    Routine::Handle root;
    Routine::Handle current;
    WaitRequest wait;
    double wakeTime = 0;
    long long suspendFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component* owner, Routine routine, std::string_view name);
    void stop(const RoutineHandle& handle);
    void stop(Component* owner, std::string_view name);
    void stopAll(Component* owner);

    void invoke(Component* owner, std::string_view operation, double delaySeconds);
    bool isInvoking(const Component* owner, std::string_view operation) const; // empty name: any
    void cancelInvoke(Component* owner, std::string_view operation);         // empty name: all

    // Resumes every routine whose wait is over and fires due delayed calls.
    void tick();
    void clear();

    size_t runningCount() const;
    const Time& time() const { return time_; }
    void beginWait(RoutineState& state);

private:
    struct DelayedCall {
        Component* owner = nullptr;
        std::string operation;
        double due = 0;
        bool cancelled = false;
    };

    void resume(RoutineState& state);
    void destroyState(RoutineState& state);
    bool ready(RoutineState& state) const;
    void compact();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> states_;
    std::vector<DelayedCall> delayed_;
    bool ticking_ = false;
};

} // namespace limber

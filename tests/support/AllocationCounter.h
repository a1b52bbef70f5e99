#pragma once
// Counts heap allocations made by this thread while a scope is open, for tests
// that check a hot path allocates nothing.
#include <cstddef>

namespace limber::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    std::size_t count() const;

private:
    std::size_t start_;
};

} // namespace limber::test

#pragma once
// Counts heap allocations made through operator new while a counter exists,
// for tests of paths that must not allocate once warmed up.
namespace limber::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long long count() const;

private:
    long long start_;
};

} // namespace limber::test

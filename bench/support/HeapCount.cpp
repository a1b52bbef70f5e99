#include "HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the program is counted; the replacement pairs malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long long limber::bench::heapAllocations() { return allocations.load(std::memory_order_relaxed); }

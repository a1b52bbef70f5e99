#pragma once
// Heap allocations the whole benchmark program has made so far (every thread),
// for benchmarks that report allocations per frame or per step.

namespace limber::bench {

long long heapAllocations();

} // namespace limber::bench

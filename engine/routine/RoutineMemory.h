#pragma once
// Memory for routine frames and their scheduler records, recycled: a routine
// started every stroke or every reached destination takes the block the last
// one of its size gave back instead of going to the heap. Blocks come in
// 64-byte classes up to 4 KiB (larger ones go straight to the heap); each
// thread keeps its own lists, and a block freed on another thread than the one
// that made it simply joins that thread's lists.
//
// Under AddressSanitizer every block goes to the heap and back, so that a frame
// used after its routine ended is still reported.
#include <cstddef>

namespace limber::routine_memory {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// Blocks waiting for reuse on this thread; false from pooling() under AddressSanitizer.
std::size_t pooledBlocks();
bool pooling();

// An allocator over the same lists, for std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(routine_memory::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { routine_memory::release(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

} // namespace limber::routine_memory

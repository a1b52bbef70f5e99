/*
 * Recycles blocks through one free list per size class and thread. allocate pops a block from its
 * class or gets a new one from the heap, and release pushes it back. Both derive the class from
 * the size, so release must be given the size that was asked for.
 */
#include "engine/routine/RoutineMemory.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LIMBER_POOL_ROUTINES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIMBER_POOL_ROUTINES 0
#endif
#endif
#ifndef LIMBER_POOL_ROUTINES
#define LIMBER_POOL_ROUTINES 1
#endif

namespace limber::routine_memory {

namespace {

constexpr std::size_t granule = 64;
constexpr std::size_t classes = 64; // up to 4 KiB

// The link is written into the free block itself, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

// Frees what it holds when its thread ends, so nothing shows as lost at exit.
struct Lists {
    std::array<FreeBlock*, classes> heads{};
    std::size_t count = 0;
    ~Lists() {
        for (FreeBlock*& head : heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

thread_local Lists lists;

// Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63. A size of 0 would wrap around, which
// is why callers test for it first.
std::size_t classOf(std::size_t size) { return (size + granule - 1) / granule - 1; }

} // namespace

void* allocate(std::size_t size) {
    if (!LIMBER_POOL_ROUTINES || size == 0 || size > granule * classes) return ::operator new(size);
    const std::size_t c = classOf(size);
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.count;
        return block;
    }
    // Takes the full class size, so that a 70-byte request yields a 128-byte block that can later
    // serve 128.
    return ::operator new((c + 1) * granule);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    // Has to match the test in allocate, or a heap block of another size would enter a list.
    if (!LIMBER_POOL_ROUTINES || size == 0 || size > granule * classes) return ::operator delete(block);
    const std::size_t c = classOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.count;
}

std::size_t pooledBlocks() { return lists.count; }

bool pooling() { return LIMBER_POOL_ROUTINES != 0; }

} // namespace limber::routine_memory

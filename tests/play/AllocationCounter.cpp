/*
 * Replaces the global operator new and delete with malloc and free wrappers that keep one shared
 * count of blocks not yet freed. The operator forms below all go through allocate() and
 * deallocate(), so the count rises and falls in step.
 */
#include "tests/play/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so it is ready for allocations made while other globals are being
// constructed.
std::atomic<int64_t> liveBlocks{0};

void* allocate(std::size_t size) noexcept {
    // malloc(0) may return null, which would look like a failure; asking for one byte avoids that.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block) ++liveBlocks;
    return block;
}

void deallocate(void* block) noexcept {
    if (!block) return;
    --liveBlocks;
    std::free(block);
}

}  // namespace

namespace allocation_counter {
int64_t live() { return liveBlocks.load(); }
}  // namespace allocation_counter

// Every unaligned form, so that no block is taken by one allocator and given to another.
void* operator new(std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { deallocate(block); }
void operator delete[](void* block) noexcept { deallocate(block); }
void operator delete(void* block, std::size_t) noexcept { deallocate(block); }
void operator delete[](void* block, std::size_t) noexcept { deallocate(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { deallocate(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { deallocate(block); }

#include "common/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace benchsupport {

std::atomic<uint64_t> g_allocations{0};

}  // namespace benchsupport

// Counting replacements of the global allocation functions; free() matches malloc() here.
// Kept out of line: inlined into static initialisers, GCC takes the malloc and free pair for a
// mismatched one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] void* operator new(std::size_t size) {
    benchsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

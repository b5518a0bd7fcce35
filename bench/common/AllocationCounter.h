#pragma once

#include <atomic>
#include <cstdint>

namespace benchsupport {

// Every global allocation of the benchmark program, counted by the replacements of the
// allocation functions that come with this header's library.
extern std::atomic<uint64_t> g_allocations;

}  // namespace benchsupport

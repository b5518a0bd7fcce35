#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Asks the processor to start loading every cache line of [first, last] ahead of use. A step
// that visits hundreds of scattered objects spends its time waiting on their memory one line
// after another; lines asked for together arrive together. It changes no value.
inline void PrefetchRange(const void* first, const void* last) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t uBegin = reinterpret_cast<uintptr_t>(first) & ~(kLine - 1);
    const uintptr_t uEnd = reinterpret_cast<uintptr_t>(last);
    for (uintptr_t u = uBegin; u <= uEnd; u += kLine) __builtin_prefetch(reinterpret_cast<const void*>(u));
}

}  // namespace platform

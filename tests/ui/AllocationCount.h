#pragma once

#include <cstddef>

// Every allocation of the test program through the global operator new, counted; a test
// reads it before and after the code it holds to allocating nothing.
size_t AllocationCount();

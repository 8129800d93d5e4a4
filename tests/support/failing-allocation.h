#pragma once
// Makes memory unobtainable on demand. A test program that links
// failing-allocation.cpp has every allocation pass through it; unarmed, it
// allocates as usual.

#include <cstddef>

namespace trovel::test {

// The next allocation of exactly `size` bytes fails, once.
void failAllocationOfSize(std::size_t size);
// The `nth` allocation from now (counting from 1) fails, once.
void failNthAllocation(std::size_t nth);
// Disarms both; returns true when an armed fault was met since arming.
bool disarmAllocationFault();

}  // namespace trovel::test

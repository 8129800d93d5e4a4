#pragma once
// Makes memory unobtainable on demand. A test program that links
// failing-allocation.cpp has every allocation pass through it; unarmed, it
// allocates as usual.

#include <cstddef>

namespace trovel::test {

// The next allocation of exactly `size` bytes fails, once.
void failAllocationOfSize(std::size_t size);
// The `nth` allocation from now (counting from 1) fails: once, or with
// `everyLater` set, every one from it on.
void failNthAllocation(std::size_t nth, bool everyLater = false);
// Disarms both; returns true when an armed fault was met since arming.
bool disarmAllocationFault();

}  // namespace trovel::test

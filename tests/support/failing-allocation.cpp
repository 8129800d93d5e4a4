#include "support/failing-allocation.h"

#include <cstdlib>
#include <new>

namespace {

// The state of this test program's one allocator, set by the test in progress.
std::size_t failingSize = 0;            // 0: no size fails
std::size_t allocationsUntilFault = 0;  // 0: no count runs
bool everyLaterFails = false;
bool failingFromNowOn = false;
bool faultMet = false;

bool failsNow(std::size_t size) {
  if (size != 0 && size == failingSize) {
    failingSize = 0;
    return true;
  }
  if (failingFromNowOn) return true;
  if (allocationsUntilFault != 0 && --allocationsUntilFault == 0) {
    failingFromNowOn = everyLaterFails;
    return true;
  }
  return false;
}

void* allocate(std::size_t size) {
  if (failsNow(size)) {
    faultMet = true;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace trovel::test {

void failAllocationOfSize(std::size_t size) {
  failingSize = size;
  faultMet = false;
}

void failNthAllocation(std::size_t nth, bool everyLater) {
  allocationsUntilFault = nth;
  everyLaterFails = everyLater;
  failingFromNowOn = false;
  faultMet = false;
}

bool disarmAllocationFault() {
  failingSize = 0;
  allocationsUntilFault = 0;
  failingFromNowOn = false;
  return faultMet;
}

}  // namespace trovel::test

// Every allocation of the test program passes here. The array forms are
// replaced too: a sanitizer's runtime does not route them through the single
// form; and the releases match the allocations.
void* operator new(std::size_t size) {
  return allocate(size);
}

void* operator new[](std::size_t size) {
  return allocate(size);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

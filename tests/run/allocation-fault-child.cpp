// The program itself with every allocation counted and one of them made to
// fail: TROVEL_FAIL_ALLOCATION = "N" fails the Nth allocation of the run,
// "N+" the Nth and every later one. A failed allocation throws
// std::bad_alloc, or gives a null pointer where nothing may be thrown. When
// the run ends through the process's exit path, "allocations: <count>" goes
// to standard output, which the program itself leaves alone.
//
// The program allocates only through operator new; the C library's own
// memory (stdio, the exception being thrown) is not counted.

#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/program.h"
#include "host/platform.h"

namespace {

// The counting is the state of this one process, set once before the run.
std::size_t allocations = 0;
std::size_t failingAllocation = 0;  // 0: none fails
bool failingFromThenOn = false;

void* allocate(std::size_t size) noexcept {
  ++allocations;
  const bool fails =
      allocations == failingAllocation ||
      (failingFromThenOn && failingAllocation != 0 && allocations > failingAllocation);
  return fails ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
  void* memory = allocate(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void reportAllocations() {
  std::printf("allocations: %llu\n", static_cast<unsigned long long>(allocations));
  std::fflush(stdout);
}

}  // namespace

void* operator new(std::size_t size) {
  return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

int main(int argc, char** argv) {
  if (const char* fault = std::getenv("TROVEL_FAIL_ALLOCATION")) {
    char* end = nullptr;
    failingAllocation = std::strtoull(fault, &end, 10);
    failingFromThenOn = *end == '+';
  }
  std::atexit(reportAllocations);
  allocations = 0;  // those of the start-up before main are not the run's
  return trovel::runProgram(trovel::systemPlatform(argc, argv)).end.status;
}

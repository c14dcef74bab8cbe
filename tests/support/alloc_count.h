// Counts heap allocations made by anything in the process (Qt included) while counting is on.
#pragma once

#include <atomic>
#include <cstddef>

namespace porune::testing {

extern std::atomic<bool> gCountAllocations;
extern std::atomic<std::size_t> gAllocations;

// Counts the allocations made while it lives.
class AllocationCounter {
 public:
  AllocationCounter() {
    gAllocations = 0;
    gCountAllocations = true;
  }
  ~AllocationCounter() { gCountAllocations = false; }
  std::size_t Count() const { return gAllocations; }
};

}  // namespace porune::testing

// The C allocator's entry points, interposed for the whole process: each call is counted while
// counting is on, then handed to the C library's own allocator.
#include "alloc_count.h"

#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace porune::testing {
std::atomic<bool> gCountAllocations{false};
std::atomic<std::size_t> gAllocations{0};
}  // namespace porune::testing

namespace {
inline void Note() {
  if (porune::testing::gCountAllocations.load(std::memory_order_relaxed)) {
    porune::testing::gAllocations.fetch_add(1, std::memory_order_relaxed);
  }
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
  Note();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Note();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  Note();
  return __libc_realloc(pointer, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Note();
  return __libc_memalign(alignment, size);
}
}

#include "platform/Memory.h"

#include <malloc.h>

#include <cstdlib>

namespace eng::Memory {

namespace {
// The largest block the C library lets come from the heap rather than its own mapping (32 MB).
constexpr int kMaxHeapBlock = 32 << 20;
constexpr std::size_t kPageBytes = 4096;
}  // namespace

void ReserveHeap(std::size_t bytes) {
  // Freed memory is not handed back (trimmed) until far more than a scene's worth is free, and
  // blocks up to a large size come from the heap, where they are reused, rather than from fresh
  // mappings that are faulted in and unmapped each time.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 4));
  mallopt(M_MMAP_THRESHOLD, kMaxHeapBlock);
  if (bytes == 0 || bytes > kMaxHeapBlock) return;
  void* block = std::malloc(bytes);
  if (!block) return;
  // Touching each page is what faults it in; the stores are volatile, as the compiler would
  // otherwise drop a block that is freed unread, and the faults with it.
  volatile char* page = static_cast<char*>(block);
  for (std::size_t at = 0; at < bytes; at += kPageBytes) page[at] = 0;
  std::free(block);
}

}  // namespace eng::Memory

#pragma once
// Counts heap allocations, so a benchmark can show that a running frame allocates nothing: every
// operator new and, outside sanitizer builds (which own malloc themselves), every malloc, calloc,
// realloc and aligned allocation of the C library too, so allocations made by C libraries and
// by std::string's C helpers are seen as well. Include in exactly one translation unit of a
// benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> gAllocations{0};
inline void CountAllocation() { gAllocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace bench

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer's malloc is its own: count operator new alone.
inline void* BenchMalloc(std::size_t n) {
  bench::CountAllocation();
  return std::malloc(n);
}
#else
// glibc's own entry points, so the wrappers below do not call themselves.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

inline void* BenchMalloc(std::size_t n) {
  bench::CountAllocation();
  return __libc_malloc(n);
}

extern "C" {
void* malloc(std::size_t n) { return BenchMalloc(n); }
void* calloc(std::size_t count, std::size_t size) {
  bench::CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t n) {
  bench::CountAllocation();
  return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
  bench::CountAllocation();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  void* p = memalign(alignment, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif

void* operator new(std::size_t n) {
  if (void* p = BenchMalloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_sort's buffer), so every delete above frees what it is given.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return BenchMalloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return BenchMalloc(n ? n : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

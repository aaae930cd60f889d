#pragma once
// The process's heap, set up once at start.
#include <cstddef>

namespace eng::Memory {

// Keeps freed heap in the process and touches `bytes` of it now, so scene loads and frames reuse
// pages the kernel has already handed over instead of faulting in fresh ones (page faults were
// about a third of a first scene load). Call once, early, from the main thread.
void ReserveHeap(std::size_t bytes);

// What the game reserves: about the working set of a fight scene on top of the menus.
constexpr std::size_t kGameHeapBytes = std::size_t{16} << 20;

}  // namespace eng::Memory

// One libFuzzer target; CMake builds it once per entry point of FuzzTargets.h (MMA_FUZZ_TARGET).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::MMA_FUZZ_TARGET(data, size);
}

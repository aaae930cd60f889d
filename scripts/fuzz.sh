#!/usr/bin/env bash
# Mutation fuzzing of the game's inputs with libFuzzer (needs clang++). Runs each target for
# the given number of seconds (default 60) over its saved corpus in tests/fuzz/<target>/; new crashing inputs are
# written as crash-* files in build/fuzz/. Save a fixed crasher into the corpus folder so the
# ordinary test suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CCACHE="$(command -v ccache || true)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DMMA_SANITIZE=ON -DMMA_FUZZ=ON ${CCACHE:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} >/dev/null
declare -A corpus=([TouchScript]=touch_script [Template]=template [Settings]=settings [Zip]=zip
                   [JsonRecords]=json_records [ServerReplies]=server_replies)
for target in "${!corpus[@]}"; do
  cmake --build build/fuzz -j4 --target "fuzz_${target}"
  work="build/fuzz/corpus/${corpus[$target]}"
  mkdir -p "$work"
  (cd build/fuzz && "./fuzz_${target}" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
     "corpus/${corpus[$target]}" "../../tests/fuzz/${corpus[$target]}")
done

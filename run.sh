#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mma_runner >/dev/null
exec build/release/src/mma_runner "$@"

#!/usr/bin/env bash
# Runs one journey on a fresh data folder with a fixed seed: run_journey.sh RUNNER JOURNEY [more runner options]
set -euo pipefail
runner=$1 journey=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$runner" --journey "$journey" --data-dir "$dir" --seed 1 "$@"

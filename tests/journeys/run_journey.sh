#!/usr/bin/env bash
# Runs one journey on a fresh data folder with a fixed seed: run_journey.sh RUNNER JOURNEY [more runner options]
# A journey line "# runner: OPTIONS" adds runner options (such as the scene it starts in).
set -euo pipefail
runner=$1 journey=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -r -a extra <<< "$(sed -n 's/^# runner: //p' "$journey" | head -n 1)"
"$runner" --journey "$journey" --data-dir "$dir" --seed 1 "${extra[@]}" "$@"

#!/usr/bin/env bash
# Runs a journey on a fresh data folder, then opens the fight set-up on that folder and checks the
# dump for each expected line: fight_setup_after.sh RUNNER JOURNEY "dump options" LINE...
set -euo pipefail
runner=$1 journey=$2 options=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$runner" --journey "$journey" --data-dir "$dir" > "$dir/journey.log" 2>&1 || { cat "$dir/journey.log"; exit 1; }
# shellcheck disable=SC2086
"$runner" --dump-setup $options --data-dir "$dir" > "$dir/setup.json"
status=0
for line in "$@"; do
  if grep -qF -- "$line" "$dir/setup.json"; then echo "ok: $line"; else echo "missing: $line"; status=1; fi
done
exit $status

#!/usr/bin/env bash
# Plays a seeded batch of whole fights with the release runner and counts the results:
#   tools/fight_batch.sh P1 P2 SKILL FIRST_SEED COUNT [MODE]
# prints one line per fight and a tally (wins of each side, knock-outs, technical knock-outs,
# submissions, decisions, fights without a result). Fights run in parallel, one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 5 ]; then
  sed -n 2,5p "$0"
  exit 2
fi
p1=$1 p2=$2 skill=$3 first=$4 count=$5 mode=${6:-QuickFight}
runner=build/release/src/mma_runner
[ -x "$runner" ] || { echo "build the release runner first: cmake --preset release && cmake --build build/release --target mma_runner" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seq "$first" $((first + count - 1)) | xargs -P "$(nproc)" -I{} sh -c \
  "'$runner' --mode '$mode' --p1 '$p1' --p2 '$p2' --skill '$skill' --seed {} --data-dir '$work/{}' \
     | grep '^\[.*\] Result:' | sed 's/^\[ *[0-9.]*\] /seed {}: /' > '$work/{}.result' || true"

cat "$work"/*.result | sort -t: -k1,1V
cat "$work"/*.result | awk -v p1="$p1" -v p2="$p2" -v skill="$skill" '
  /player 1 wins/ { w1++ } /player 2 wins/ { w2++ }
  /by technical knock-out/ { tko++ } / by knock-out/ { ko++ } /by submission/ { subm++ } /by decision/ { dec++ }
  /no result/ { none++ }
  END { printf "%s (skill %s) against %s: %d fights, wins %d-%d; KO %d, TKO %d, submission %d, decision %d, no result %d\n",
               p1, skill, p2, NR, w1, w2, ko, tko, subm, dec, none }'

#!/usr/bin/env bash
# Plays a seeded batch of whole fights with the release runner and counts the results:
#   tools/fight_batch.sh P1 P2 SKILL FIRST_SEED COUNT [MODE [STAGE]]
# prints one line per fight (its result, the loser's life left at a stoppage, the fewest blows
# landed in a round) and a tally (wins of each side, knock-outs, technical knock-outs,
# submissions, decisions, fights without a result, the losers' mean life at stoppages, fights with
# a finished round in which no blow landed).
# FIGHT_BATCH_JOBS fights run at once (default 4: the machine is shared).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 5 ]; then
  sed -n 2,8p "$0"
  exit 2
fi
p1=$1 p2=$2 skill=$3 first=$4 count=$5 mode=${6:-QuickFight} stage=${7:-}
jobs=${FIGHT_BATCH_JOBS:-4}
runner=build/release/src/mma_runner
[ -x "$runner" ] || { echo "build the release runner first: cmake --preset release && cmake --build build/release --target mma_runner" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stageArg=${stage:+--stage $stage}

seq "$first" $((first + count - 1)) | xargs -P "$jobs" -I{} sh -c \
  "'$runner' --mode '$mode' $stageArg --p1 '$p1' --p2 '$p2' --skill '$skill' --seed {} --data-dir '$work/{}' \
     > '$work/{}.log' 2>&1 || true"

for log in "$work"/*.log; do
  seed=$(basename "$log" .log)
  awk -v seed="$seed" '
    /Round end: bell, strikes landed/ {
      split($0, a, "strikes landed "); split(a[2], b, " "); split(b[1], n, "-")
      s = n[1] + n[2]; if (fewest == "" || s < fewest) fewest = s
    }
    / life left / {
      split($0, a, "life left "); split(a[2], w, " ")
      life1 = w[1] / w[3]; life2 = w[5] / w[7]
    }
    /\] Result:/ { sub(/^\[ *[0-9.]*\] /, ""); result = $0 }
    END {
      if (result == "") result = "Result: none"
      extra = ""
      if (result ~ /knock-out|submission/) {
        loser = (result ~ /player 1 wins/) ? life2 : life1
        extra = sprintf("; loser life %.0f%%", 100 * loser)
      }
      if (fewest != "") extra = extra sprintf("; fewest blows in a round %d", fewest)
      print "seed " seed ": " result extra
    }' "$log"
done | sort -t' ' -k2,2n > "$work/results"

cat "$work/results"
awk -v p1="$p1" -v p2="$p2" -v skill="$skill" '
  /player 1 wins/ { w1++ } /player 2 wins/ { w2++ }
  /by technical knock-out/ { tko++ } / by knock-out/ { ko++ } /by submission/ { subm++ } /by decision/ { dec++ }
  /no result|Result: none/ { none++ }
  /loser life/ { split($0, a, "loser life "); lifeSum += a[2] + 0; stops++ }
  /fewest blows in a round 0$/ { blowless++ }
  END { printf "%s (skill %s) against %s: %d fights, wins %d-%d; KO %d, TKO %d, submission %d, decision %d, no result %d; losers keep %s of their life at stoppages; %d fights with a round without a blow landed\n",
               p1, skill, p2, NR, w1, w2, ko, tko, subm, dec, none, stops ? sprintf("%.0f%%", lifeSum / stops) : "-", blowless }' "$work/results"

#!/usr/bin/env bash
# The challenge final journey on a fresh data folder, then its stores read with sqlite3: final.sh RUNNER.
set -euo pipefail
runner=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$runner" --journey "$here/final.txt" --data-dir "$dir" --seed 1 | tee "$dir/journey.log" || exit 1
pref() { sqlite3 "$dir/prefs.db" "select value from prefs where key = '$1'"; }
saves() { sqlite3 "$dir/saves.db" "$1"; }
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAILED: $1: expected $2, got $3"; exit 1; fi
  echo "ok: $1 = $3"
}
check "completion flag" 1 "$(pref Complete_LW_Challenge)"
check "celebration once" 1 "$(pref Challange_LW_Once)"
check "celebration offer taken" 0 "$(pref FinalStageMatch)"
check "stage entry of the finished run" 0 "$(saves "select count(*) from entries where file = 'Challenge_Stage_LW.txt'")"
check "fighter entry of the finished run" 0 "$(saves "select count(*) from entries where file = 'MY_Challange_Lightweight.txt' and tag = 'Name'")"
# The final's prize: the gold printed before the fight and at the end.
golds=$(sed -n 's/^pref Gold = //p' "$dir/journey.log")
before=$(head -n 1 <<< "$golds") after=$(tail -n 1 <<< "$golds")
if (( after <= before )); then echo "FAILED: no prize: gold $before before the final, $after after"; exit 1; fi
echo "ok: the final paid $(( after - before )) gold"

#!/usr/bin/env bash
# The boosts journey on a fresh data folder, then what it stored read with sqlite3, the fight
# set-up's numbers for the boosted fighter, a whole fight that uses the boost level up, and a
# second visit of the gold shop with a game server, whose leaving uploads the pending change:
# boosts_after.sh RUNNER SERVER.
set -euo pipefail
runner=$1 server=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$dir"' EXIT
"$runner" --journey "$here/boosts_and_packs.txt" --data-dir "$dir" --seed 1 > "$dir/journey.log" 2>&1 ||
  { cat "$dir/journey.log"; exit 1; }
pref() { sqlite3 "$dir/prefs.db" "select value from prefs where key = '$1'"; }
entry() { sqlite3 "$dir/saves.db" "select value from entries where file = '$1' and tag = '$2'"; }
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAILED: $1: expected $2, got $3"; exit 1; fi
  echo "ok: $1 = $3"
}
check Boosts 0 "$(pref Boosts)"
check PermanentBoosts 0 "$(pref PermanentBoosts)"
check TrainingTickets 1 "$(pref TrainingTickets)"
check AbillityPoints 5 "$(pref AbillityPoints)"
check Gold 2930 "$(pref Gold)"
check Silver 9100 "$(pref Silver)"
check PermanentBoostMy_LW_Fighter 1 "$(pref PermanentBoostMy_LW_Fighter)"
check _ChangedData 1 "$(pref _ChangedData)"
check "the record's boost level" 1 "$(entry My_LW_Fighter.txt Boosts)"
check "the coach" "OLD SCHOOL" "$(entry ALL_MY_COACHES.txt "OLD SCHOOL")"

"$runner" --dump-setup --mode Career --p1 My_LW_Fighter --data-dir "$dir" > "$dir/setup.json"
for line in '"Load_All_Boosts": 1' '"life": 1632'; do
  if grep -qF -- "$line" "$dir/setup.json"; then echo "ok: $line"; else echo "missing: $line"; cat "$dir/setup.json"; exit 1; fi
done
"$runner" --mode Career --p1 My_LW_Fighter --data-dir "$dir" > "$dir/fight.log" 2>&1 || { cat "$dir/fight.log"; exit 1; }
check "the record's boost level after a fight" 0 "$(entry My_LW_Fighter.txt Boosts)"

# The change the shop marked and no server took: the next shop left with a server uploads it.
mkdir "$dir/server"
"$server" --port 0 --port-file "$dir/server/port" --data-dir "$dir/server" --watch-pid $$ 2> "$dir/server/log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$dir/server/port" ] && break; sleep 0.1; done
[ -s "$dir/server/port" ] || { echo "the game server did not start"; cat "$dir/server/log"; exit 1; }
cat > "$dir/again.txt" <<'JOURNEY'
expect pref _ChangedData 1
press GoldShopBtn
wait GoldShop
press BackBtn
wait MainMenu 20
expect pref _ChangedData 0
JOURNEY
MMA_SETTING_GameServerUrl="http://127.0.0.1:$(cat "$dir/server/port")" \
  "$runner" --journey "$dir/again.txt" --data-dir "$dir" --seed 1 > "$dir/again.log" 2>&1 || { cat "$dir/again.log"; exit 1; }
check "the pending change after leaving the shop with a server" 0 "$(pref _ChangedData)"

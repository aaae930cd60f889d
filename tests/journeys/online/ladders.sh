#!/usr/bin/env bash
# The ladder journeys against a game server of their own: ladders.sh [SERVER_DIR [CLIENT_DIR]].
# Makes three accounts in the server's data, posts their fights through the real endpoints, sets the
# reward table and closes the day with close-periods --at, then runs the game's runner through the
# lobby as each player (./run.sh --with-server) and reads server.db and prefs.db with sqlite3.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
S=${1:-$(mktemp -d)}
C=${2:-$(mktemp -d)}
work=$(mktemp -d)
trap 'rm -rf "$work"; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null || true' EXIT
server=$repo/build/release/server/mma_server
[[ -x "$server" ]] || (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release --target mma_server mma_runner >/dev/null)
ANA=a11ce0000000a11c BO=b0b0b0b0b0b0b0b0 CY=c1c1c1c1c1c1c1c1
check() {  # check WHAT EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then echo "FAILED: $1: expected $2, got $3"; exit 1; fi
  echo "ok: $1 = $3"
}
db() { sqlite3 "$S/server.db" "$1"; }
admin() { "$server" admin --data-dir "$S" "$@"; }

mkdir -p "$S"
admin add-account $ANA Ana ana@example.com
admin add-account $BO Bo bo@example.com
admin add-account $CY Cy cy@example.com
admin add-legends-event "$(date -u +%Y-%m-%d)" "$(date -u +%V | sed 's/^0//')" Daiki_Kimura Igor_Belov Trent_Mercer
cat > "$work/table.json" <<'JSON'
[{"ladder": "d", "position": "1", "reward_name": "GOLD", "amount_name": "300"},
 {"ladder": "d", "position": "2", "reward_name": "GOLD", "amount_name": "500"},
 {"ladder": "d", "position": "2", "reward_name": "EQ", "amount_name": "Gloves Gold"},
 {"ladder": "w", "position": "1", "reward_name": "SILVER", "amount_name": "50"}]
JSON
admin set-reward-table online "$work/table.json"

# The fights, through the endpoints the game posts to.
"$server" --port 0 --port-file "$work/port" --data-dir "$S" --result-interval 0 2>>"$S/server.log" &
pid=$!
for _ in $(seq 100); do [[ -s "$work/port" ]] && break; sleep 0.1; done
url="http://127.0.0.1:$(cat "$work/port")/boxing"
fight() { curl -sf "$url/mp_fight.php" --data "mpb_user_id=$(db "select id from accounts where username = '$1'")&fight_status=$2&mxp=$3&boxing_device_id=$4" >/dev/null; }
fight Ana 1 100 $ANA
fight Ana 0 70 $ANA
fight Ana 1 50 $ANA
fight Bo 1 200 $BO
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
check "fights counted" 4 "$(db "select count(*) from fights")"

game() {  # game DEVICE NAME JOURNEY CLIENT_DIR [run.sh options]
  local device=$1 name=$2 journey=$3 dir=$4
  shift 4
  mkdir -p "$dir"
  printf 'set pref !MP_USERNAME %s\napp quit\n' "$name" > "$work/setup.txt"
  [[ -f "$dir/prefs.db" ]] || MMA_SETTING_DeviceIdOverride=$device "$repo/run.sh" --journey "$work/setup.txt" \
    --data-dir "$dir" > "$dir/setup.log" 2>&1 || { cat "$dir/setup.log"; exit 1; }
  MMA_SETTING_DeviceIdOverride=$device "$repo/run.sh" "$@" --scene Multiplayer --journey "$here/$journey" --data-dir "$dir" --seed 1 \
    > "$dir/$journey.log" 2>&1 || { cat "$dir/$journey.log"; echo "FAILED: $journey as $name"; exit 1; }
  grep -h "Ladder .* rows:" "$dir/game.log" || true
  echo "ok: $journey as $name"
}

game $ANA Ana ladders.txt "$C" --with-server "$S"
game $CY Cy no_row.txt "$C-cy" --with-server "$S"

# The day closes: Bo first, Ana second; the second close of the same day adds nothing.
tomorrow="$(date -u -d tomorrow +%Y-%m-%d) 00:00:05"
admin close-periods --at "$tomorrow"
admin close-periods --at "$tomorrow"
check "Ana's won rewards" "2" "$(db "select count(*) from rewards_won w join accounts a on a.id = w.account_id where a.username = 'Ana' and w.ladder = 'd'")"

# A claim under a scripted server error shows the message and restores nothing.
echo '{"mp_claim_reward": {"status": 500, "body": "broken"}}' > "$work/faults.json"
cp -r "$S" "$work/faulty"
rm -f "$work/port"
"$server" --port 0 --port-file "$work/port" --data-dir "$work/faulty" --faults "$work/faults.json" 2>>"$S/server.log" &
pid=$!
for _ in $(seq 100); do [[ -s "$work/port" ]] && break; sleep 0.1; done
game $ANA Ana claim_fault.txt "$C" --server "http://127.0.0.1:$(cat "$work/port")"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
check "rewards claimed under the failure" 0 "$(sqlite3 "$work/faulty/server.db" "select count(*) from rewards_won where claimed_at is not null")"

# The claim: the pending progress goes up, the server credits it, the restore brings the gold.
game $ANA Ana claim.txt "$C" --with-server "$S"
copy=$(db "select game_progress from progress_copies order by seq desc limit 1")
gold=$(sed -n 's#.*/Gold/\([0-9]*\)/.*#\1#p' <<< "$copy")
check "claimed rewards" 2 "$(db "select count(*) from rewards_won where claimed_at is not null")"
check "gloves credited into the copy" 1 "$(grep -c '/Gloves Gold/' <<< "$copy")"
check "the client's gold after the restore" "$gold" "$(sqlite3 "$C/prefs.db" "select value from prefs where key = 'Gold'")"
# A second claim of the same ids credits nothing.
copies=$(db "select count(*) from progress_copies")
ids=$(db "select group_concat(w.id, ',') || ',' from rewards_won w join accounts a on a.id = w.account_id where a.username = 'Ana'")
"$server" --port 0 --port-file "$work/port2" --data-dir "$S" 2>>"$S/server.log" &
pid=$!
for _ in $(seq 100); do [[ -s "$work/port2" ]] && break; sleep 0.1; done
check "second claim" "nothing to claim" "$(curl -sf "http://127.0.0.1:$(cat "$work/port2")/boxing/mp_claim_reward.php" --data-urlencode "boxing_device_id=$ANA" --data-urlencode "reward_ids=$ids")"
check "copies after the second claim" "$copies" "$(db "select count(*) from progress_copies")"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# The legends event: a GOLD fight, its result booked, the legends ladder.
game $ANA Ana legends.txt "$C" --with-server "$S"
check "legends results of Ana" 1 "$(db "select count(*) from cwl_fights c join accounts a on a.id = c.account_id where a.username = 'Ana' and c.category = 'GOLD'")"
echo "ladders journeys passed"

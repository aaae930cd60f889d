#!/usr/bin/env bash
# A whole league season and its play-offs on a fresh data folder, with the stores read by sqlite3 after
# each half: season.sh RUNNER. The seed fixes the draw, the simulated matchdays and the fights.
set -euo pipefail
runner=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() { "$runner" --journey "$here/$1" --data-dir "$dir" --seed 11 > "$dir/$1.log" 2>&1 || { cat "$dir/$1.log"; exit 1; }; }
saves() { sqlite3 "$dir/saves.db" "$1"; }
prefs() { sqlite3 "$dir/prefs.db" "$1"; }
pref() { prefs "select value from prefs where key = '$1'"; }
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAILED: $1: expected $2, got $3"; exit 1; fi
  echo "ok: $1 = $3"
}
table="file = 'My_Cyber_League_Opponents.txt'"

run season.txt
# The round robin's invariants: fifteen matches a line, two points a win, 120 wins in all.
check "lines with fifteen matches" 16 "$(saves "select count(*) from entries where $table and tag like 'MatchesPlayed%' and value = 15")"
check "lines with points twice the wins" 16 "$(saves "select count(*) from entries w join entries p on p.file = w.file
  and p.tag = 'Points' || substr(w.tag, 10) where w.$table and w.tag like 'WonFights%' and p.value = 2 * w.value")"
check "lines with wins and losses adding to fifteen" 16 "$(saves "select count(*) from entries w join entries l on l.file = w.file
  and l.tag = 'LostFights' || substr(w.tag, 10) where w.$table and w.tag like 'WonFights%' and w.value + l.value = 15")"
check "wins in all" 120 "$(saves "select sum(value) from entries where $table and tag like 'WonFights%'")"
check "play-off entrants" 8 "$(saves "select count(*) from entries where file = 'My_CyberLeague_PlayOffs_Finals.txt'")"
check "league gold paid" 1 "$(pref GotLeagueReward)"
gold=$(pref Gold)

# Opening the finished league again pays nothing more.
run reopen.txt
check "gold after a second visit" "$gold" "$(pref Gold)"

# The play-offs from the main menu, one round a launch, until a round is lost or the final is
# fought: each round pays its gold only when won, and the end leaves no league behind.
share=$(( $(pref LeaguePlayerStrength) / 200 ))
expected=$gold
for round in 1 2 3; do
  cat > "$dir/round.txt" <<ROUND
press PlayOffsBtn
wait Tournament_Tree
run 0.5
expect save Current_GameMode.txt?tag=Name CyberLeague_PlayOffs
expect save My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent0 My_LW_Fighter
press Round${round}Btn
wait TournamentShow 5
press FightBtn
wait MMA_GameScene 20
fight ContinueLeaguePlayOffBTN
run 1
ROUND
  "$runner" --journey "$dir/round.txt" --data-dir "$dir" --seed 11 > "$dir/round$round.log" 2>&1 || { cat "$dir/round$round.log"; exit 1; }
  stage=$(saves "select value from entries where file = 'My_Cyber_League.txt' and tag = 'PlayOffStage'")
  if [ "$round" -lt 3 ] && [ "$stage" = "$round" ]; then
    expected=$(( expected + (round + 2) * share ))
    check "round $round won: gold" "$expected" "$(pref Gold)"
    grep -q "scene Tournament_Tree" "$dir/round$round.log" || { echo "FAILED: round $round won but not back at the bracket"; exit 1; }
    continue
  fi
  # A lost round or the final: the league is over, and the board led to the main menu.
  grep -q "scene MainMenu" "$dir/round$round.log" || { echo "FAILED: the play-offs ended but not in the main menu"; exit 1; }
  if [ "$(pref CyberLeague_Completed)" = "1" ]; then expected=$(( expected + 6 * share )); fi
  check "gold after the play-offs" "$expected" "$(pref Gold)"
  break
done
check "league files left" 0 "$(saves "select count(*) from entries where file in ('My_Cyber_League_Opponents.txt',
  'My_CyberLeague_PlayOffs_Finals.txt', 'My_Cyber_League.txt', 'MY_Cyber_League.txt', 'My_Cyber_League_Current_Opponent.txt')")"
for key in LeagueStage League_NextMatch GotLeagueReward; do check "$key" 0 "$(pref $key)"; done

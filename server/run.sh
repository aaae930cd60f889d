#!/usr/bin/env bash
# Installs what is missing, builds the game server (release preset) and serves on 127.0.0.1:8080,
# where the shipped settings point. Options go to mma_server, e.g.:
#   ./server/run.sh --port 18080 --data-dir /tmp/s
#   ./server/run.sh admin --data-dir /tmp/s set-version 1.0.1
# Without --data-dir (and without --db) the data live in server/data/ of this checkout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"
(cd "$root" && cmake --preset release >/dev/null && cmake --build build/release --target mma_server >/dev/null)
args=("$@")
has_dir=0
for a in "$@"; do
  [[ "$a" == "--data-dir" || "$a" == "--db" ]] && has_dir=1
done
if [[ $has_dir -eq 0 ]]; then
  if [[ "${1:-}" == "admin" ]]; then
    args=(admin --data-dir "$root/server/data" "${@:2}")
  else
    args+=(--data-dir "$root/server/data")
  fi
fi
# The content the game downloads at start-up, served under /content, is built when missing.
if [[ "${args[0]:-}" != "admin" ]]; then
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    if [[ "${args[i]}" == "--data-dir" && ! -f "${args[i+1]}/content/Korvath2Files.zip" ]]; then
      python3 "$root/scripts/build_content.py" "${args[i+1]}/content"
    fi
  done
fi
exec "$root/build/release/server/mma_server" "${args[@]}"

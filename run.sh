#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game headless.
#   --with-server DIR  also starts the built game server on a free loopback port with its data in
#                      DIR (made fresh when new) and points the game at it; the server stops with
#                      the game, even a killed one.
#   --server URL       points the game at a game server that is already running.
# Every other option goes to the runner.
set -euo pipefail
cd "$(dirname "$0")"
args=()
server_dir=""
server_url=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --with-server) server_dir="${2:?--with-server needs a folder}"; shift 2 ;;
    --server) server_url="${2:?--server needs an address}"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [[ -n "$server_dir" && -n "$server_url" ]]; then
  echo "run.sh: --with-server and --server exclude each other" >&2
  exit 2
fi
scripts/install_deps.sh
cmake --preset release >/dev/null
targets=(mma_runner)
[[ -n "$server_dir" ]] && targets+=(mma_server)
cmake --build --preset release --target "${targets[@]}" >/dev/null

if [[ -n "$server_dir" ]]; then
  mkdir -p "$server_dir"
  [[ -f "$server_dir/content/Korvath2Files.zip" ]] || python3 scripts/build_content.py "$server_dir/content"
  port_file="$server_dir/port"
  rm -f "$port_file"
  # The server watches this shell's pid, which the runner keeps after the exec below.
  build/release/server/mma_server --port 0 --port-file "$port_file" --data-dir "$server_dir" \
    --watch-pid $$ 2>>"$server_dir/server.log" &
  server_pid=$!
  for _ in $(seq 100); do
    [[ -s "$port_file" ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s "$port_file" ]]; then
    echo "run.sh: the game server did not start; see $server_dir/server.log" >&2
    kill "$server_pid" 2>/dev/null || true
    exit 1
  fi
  server_url="http://127.0.0.1:$(cat "$port_file")"
  echo "run.sh: game server at $server_url, data in $server_dir" >&2
fi
if [[ -n "$server_url" ]]; then
  server_url="${server_url%/}"
  export MMA_SETTING_GameServerUrl="$server_url"
  export MMA_SETTING_ConnectivityPingAddress="$server_url"
  export MMA_SETTING_ContentServerUrl="$server_url/content"
  export MMA_SETTING_OnlineDateTimeUrl="$server_url"
fi
exec build/release/src/mma_runner "${args[@]}"

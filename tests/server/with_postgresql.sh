#!/usr/bin/env bash
# Runs a game server test binary against PostgreSQL: starts a throwaway cluster (as the unprivileged
# user "postgres" when run as root), reachable only through a socket in a temporary folder, runs the
# tests with MMA_TEST_PG_HOST pointing there, and removes the cluster afterwards.
set -euo pipefail
bin="${1:?usage: with_postgresql.sh TEST_BINARY [ARGS...]}"
shift
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[[ -x "$pgbin/initdb" ]] || { echo "with_postgresql.sh: no PostgreSQL server installed" >&2; exit 1; }
dir="$(mktemp -d /tmp/mma-pg-XXXXXX)"
as=()
if [[ "$(id -u)" -eq 0 ]]; then
  chown postgres "$dir"
  as=(runuser -u postgres --)
fi
cleanup() {
  "${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
"${as[@]}" "$pgbin/initdb" -D "$dir/data" -U mma -A trust --no-sync >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
"${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-c listen_addresses='' -k $dir -F" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
export MMA_TEST_PG_HOST="$dir" MMA_TEST_PG_USER=mma
"$bin" "$@"

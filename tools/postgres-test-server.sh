#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests.
#   postgres-test-server.sh start DIR   makes a new cluster in DIR, starts it
#                                       listening only on a Unix socket in DIR
#                                       and prints the connection text
#   postgres-test-server.sh start DIR durable
#                                       the same with the server's default
#                                       settings, writes waiting for the disk
#                                       as on an office server (benchmarks)
#   postgres-test-server.sh stop DIR    stops it and removes DIR
# Run as root, the server runs as the unprivileged system user "postgres".
set -euo pipefail

usage() { echo "usage: $0 start DIR [durable] | stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || [ $# -eq 3 ] || usage
command=$1
dir=$2
mode=${3:-throwaway}
[ "$mode" = throwaway ] || [ "$mode" = durable ] || usage
port=5432
user=vekora

server_bin() {
  local found
  found=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$found" ]; then
    echo "PostgreSQL is not installed (Debian package postgresql)" >&2
    exit 1
  fi
  echo "$found"
}

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start() {
  local bin
  bin=$(server_bin)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  as_server_user "$bin/initdb" -D "$dir/data" -U "$user" --auth=trust -E UTF8 --locale=C.UTF-8 -N \
    >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  # Throwaway data: no need to survive a crash, so no waiting for the disk
  # (unless durable).
  local options="-c listen_addresses='' -k $dir -p $port -c max_connections=200"
  [ "$mode" = durable ] || options="$options -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  as_server_user "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s -o "$options" \
    start >&2 || { cat "$dir/server.log" >&2; exit 1; }
  echo "host=$dir port=$port dbname=postgres user=$user"
}

stop() {
  [ -d "$dir/data" ] || { rm -rf "$dir"; return 0; }
  local bin
  bin=$(server_bin)
  as_server_user "$bin/pg_ctl" -D "$dir/data" -w -s -m immediate stop >&2 || true
  rm -rf "$dir"
}

case "$command" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac

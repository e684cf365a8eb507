#!/usr/bin/env bash
# Runs the backup benchmark: installs pigz (compared against, never needed by
# the program), builds bench_backup and runs it.
# Usage: bench/bench_backup.sh [megabytes] [runs] [data directory]   (default 1024 and 2)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v pigz >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends pigz
fi
test -f build/CMakeCache.txt || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target bench_backup
build/bench/bench_backup "$@"

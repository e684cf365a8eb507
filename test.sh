#!/usr/bin/env bash
# Builds Vekora and runs every test; exits non-zero when any test fails.
# The data-layer tests also run against a throwaway PostgreSQL server of
# their own, stopped at the end whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
tools/build.sh
server_dir=$(mktemp -d /tmp/vekora-pg.XXXXXX)
# The trap runs after the cd below: it names the script by its full path.
server_script="$PWD/tools/postgres-test-server.sh"
trap '"$server_script" stop "$server_dir"' EXIT
VEKORA_TEST_POSTGRES=$("$server_script" start "$server_dir")
export VEKORA_TEST_POSTGRES
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"

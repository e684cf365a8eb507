#!/usr/bin/env bash
# Builds Vekora and runs every test; exits non-zero when any test fails.
# The data-layer tests also run against a throwaway PostgreSQL server of
# their own, stopped at the end whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
tools/install-packages.sh
tools/build.sh
server_dir=$(mktemp -d /tmp/vekora-pg.XXXXXX)
# The server goes whatever happens; the outcome of the tests stays the result.
trap 'status=$?; "$root/tools/postgres-test-server.sh" stop "$server_dir" || true; exit $status' EXIT
VEKORA_TEST_POSTGRES=$("$root/tools/postgres-test-server.sh" start "$server_dir")
export VEKORA_TEST_POSTGRES
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"

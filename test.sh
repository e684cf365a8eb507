#!/usr/bin/env bash
# Builds Vekora and runs every test; exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
tools/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"

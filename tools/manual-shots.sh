#!/usr/bin/env bash
# Takes the pictures of the user manual from the running program: builds the
# program and the picture driver, makes a small demo fleet in a temporary
# folder and, under Xvfb at 1024x768, opens every screen of the main menu
# and saves its picture into docs/manual/pictures. Run it when a screen
# changes and commit the pictures with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target vekora vekora-manual-shots --parallel "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fixed seed and date give the same demo fleet, and so the same pictures, every run.
day=2026-03-31
rm -f docs/manual/pictures/*.png
build/vekora --demo "$work/demo" --seed 7 --scale 0.05 --date "$day" >/dev/null
xvfb-run -a -s '-screen 0 1024x768x24' build/vekora-manual-shots "$work/demo" docs/manual/pictures "$day"

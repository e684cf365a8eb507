#!/usr/bin/env bash
# Builds Vekora and starts it. The first run creates a new database in the
# user's data directory. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
tools/build.sh >/dev/null

if ! build/vekora --alias-path >/dev/null 2>&1; then
  data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/vekora/data"
  build/vekora --install "$data_dir"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. On a machine without a display run: xvfb-run -s '-screen 0 1024x768x24' ./run.sh" >&2
fi
exec build/vekora "$@"

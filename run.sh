#!/usr/bin/env bash
# Builds Vekora and starts it. The first run creates a new database in the
# user's data directory. Arguments are passed to the program.
#   ./run.sh --demo [--seed N] [--scale F]   starts it on a demo fleet instead,
#   made on first use in the user's data directory (vekora/demo).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
tools/build.sh >/dev/null

if [ "${1:-}" = "--demo" ]; then
  shift
  demo_dir="${XDG_DATA_HOME:-$HOME/.local/share}/vekora/demo"
  if [ -f "$demo_dir/vekora.ini" ]; then
    echo "使用已有的演示数据 $demo_dir (删除该目录后重新运行即可重新生成)"
  else
    build/vekora --demo "$demo_dir" "$@"
  fi
  export VEKORA_SETTINGS="$demo_dir/vekora.ini"
  set --
fi

if ! build/vekora --alias-path >/dev/null 2>&1; then
  data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/vekora/data"
  build/vekora --install "$data_dir"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. On a machine without a display run: xvfb-run -s '-screen 0 1024x768x24' ./run.sh" >&2
fi
exec build/vekora "$@"

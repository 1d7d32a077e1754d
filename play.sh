#!/usr/bin/env bash
# Installs what is missing, builds, and plays: a window where there is a display,
# the headless driver (commands on standard input) where there is none.
#   ./play.sh --web    builds the browser build and serves the page on localhost
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  scripts/web-build.sh
  exec node tests/web/serve.mjs "${2:-8080}"
fi
scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quennel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/quennel "$@"
else
  echo "No display found: starting the headless driver (type commands, e.g. 'play 1', 'tap', 'wait 1', 'state')." >&2
  exec build/bin/quennel --headless "$@"
fi

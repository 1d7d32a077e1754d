#!/usr/bin/env bash
# Builds the game page (build-web/web) with Debian's emscripten, installing what it
# needs first. Its optimizer runs on the system's Node.js modules.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-setup.sh "$@"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web >/dev/null
cmake --build --preset web -j "${QN_JOBS:-$(nproc)}"

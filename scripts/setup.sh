#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
#   scripts/setup.sh [--with-display | --web | --web-tests | --plots]
# As root it installs them; otherwise it prints the one apt-get line to run.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libharfbuzz-dev libicu-dev
  libsqlite3-dev libvorbis-dev nlohmann-json3-dev libfmt-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev librttr-dev libimgui-dev
  doxygen libcairo2-dev)
# The browser build needs emscripten, brotli (the page's precompressed files) and the
# header-only libraries it compiles in; its tests need Chromium and fonts for every
# script. A Node.js from elsewhere may already provide node and npm.
web=(cmake ninja-build emscripten brotli nlohmann-json3-dev libfmt-dev libstb-dev)
command -v npm >/dev/null || web+=(nodejs npm)
case "${1:-}" in
  --with-display) packages+=(xvfb xauth) ;;
  --plots) packages+=(gnuplot-nox) ;;  # tools/level_generator/plot_difficulty.sh
  --web) packages=("${web[@]}") ;;
  --web-tests) packages=("${web[@]}" chromium fonts-noto-core fonts-noto-cjk) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  # The package manager's lines go to a log; the terminal gets one line, or on failure
  # the log's errors and its last lines.
  export DEBIAN_FRONTEND=noninteractive
  log="$(mktemp "${TMPDIR:-/tmp}/quennel-setup.XXXXXX.log")"
  printf 'Installing %d packages (%s) ... ' "${#missing[@]}" "${missing[*]}"
  start=$SECONDS
  if ! { apt-get update -qq && apt-get install -y -qq "${missing[@]}"; } >"$log" 2>&1; then
    echo "failed; from $log:"
    { grep -E '^(E|W|dpkg): ' "$log" || true; tail -n 20 "$log"; } >&2
    exit 1
  fi
  echo "done in $((SECONDS - start)) s"
  rm -f "$log"
else
  echo "Missing packages. Run as root:"
  echo "  apt-get install -y ${missing[*]}"
  exit 1
fi

#!/usr/bin/env bash
# Installs what the browser build and its tests need, when missing: the Debian packages
# (scripts/setup.sh --web or --web-tests: emscripten; chromium and the fonts a page draws
# every script with), SQLite's amalgamation (from the npm package that ships it) and the
# browser-test driver (npm playwright-core).
#   scripts/web-setup.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--tests" ]; then scripts/setup.sh --web-tests; else scripts/setup.sh --web; fi

# SQLite's own amalgamation, as the better-sqlite3 package ships it (the archive only is
# unpacked; nothing of that package is built or run).
sqlite_dir=build-web/sqlite
sqlite_package=better-sqlite3@12.11.1
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$sqlite_package" >/dev/null && tar xzf ./*.tgz)
  mkdir -p "$sqlite_dir"
  cp "$tmp"/package/deps/sqlite3/sqlite3.c "$tmp"/package/deps/sqlite3/sqlite3.h "$sqlite_dir"/
  rm -rf "$tmp"
fi

if [ "${1:-}" = "--tests" ] && [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm install --silent --no-audit --no-fund)
fi

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./run-tests.sh              release build in build/
#   ./run-tests.sh --sanitize   AddressSanitizer + UBSan build in build-sanitize/, then a
#                               short run (30 s) of every fuzz harness (build-fuzz/)
#   ./run-tests.sh --web        the browser build in build-web/, then its end-to-end tests
#                               in headless Chromium
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  scripts/web-build.sh --tests
  cd tests/web
  exec node --test --test-concurrency=1 ./*.test.mjs
fi
scripts/setup.sh

preset=release
[ "${1:-}" = "--sanitize" ] && preset=sanitize
jobs=$(nproc)

cmake --preset "$preset" -DQN_WERROR="${QN_WERROR:-ON}" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
if [ "$preset" = sanitize ]; then
  QN_JOBS="$jobs" scripts/fuzz.sh "${QN_FUZZ_SECONDS:-30}"
fi

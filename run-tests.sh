#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./run-tests.sh              release build in build/
#   ./run-tests.sh --sanitize   AddressSanitizer + UBSan build in build-sanitize/, then a
#                               short run (30 s) of every fuzz harness (build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")"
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

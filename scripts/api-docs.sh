#!/usr/bin/env bash
# Builds the API reference from the public headers' comments (Doxygen) into
# build/api-docs/html (index.html), and fails when a framework header's comments warn.
#   scripts/api-docs.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/api-docs}"
command -v doxygen >/dev/null || { echo "doxygen is missing: scripts/setup.sh installs it"; exit 1; }
version=$(sed -n 's/^set(LUMORA_VERSION \(.*\))$/\1/p' cmake/Package.cmake)
mkdir -p "$out"
log="$out/warnings.log"
{ cat docs/Doxyfile; echo "PROJECT_NUMBER = $version"; echo "OUTPUT_DIRECTORY = $out"; echo "WARN_LOGFILE = $log"; } |
  doxygen -
# The framework's headers (and the two pages) must be free of warnings; others are listed.
if grep -E "^($PWD/)?(framework|docs)/" "$log" >/dev/null; then
  echo "API reference: the framework's header comments warn:"
  grep -E "^($PWD/)?(framework|docs)/" "$log"
  exit 1
fi
others=$(grep -c . "$log" || true)
echo "API reference: $out/html/index.html (version $version; $others warnings outside the framework)"

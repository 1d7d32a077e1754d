#!/usr/bin/env bash
# The package as another game sees it: a clean clone of this repository is built and
# installed to a temporary prefix, and the example game (examples/orbits) is configured
# with nothing but that prefix, built, and its tests run headless. Also: every installed
# header compiles beside every other, the pkg-config file links the same game, nothing
# of the game's own layers is installed, the getting-started page shows the example's
# first file, and the API reference builds without warnings in the framework's headers.
#   scripts/package-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs="${QN_JOBS:-8}"
# Inside build-package/ (ignored by git): the clone sits under the same folder as this
# tree, so a compiler cache with its base folder above both is shared.
work="$root/build-package"
rm -rf "$work"
mkdir -p "$work"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== clean clone of $(git rev-parse --short HEAD)"
git clone --quiet --no-hardlinks "$root" "$work/src"
echo "== build and install to $work/prefix"
cmake -S "$work/src" -B "$work/src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_TESTS=OFF \
  -DQN_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
# The package's own libraries only (the game's layers are not built): its install component.
cmake --build "$work/src/build" --target lumora_package -j "$jobs" >/dev/null
cmake --install "$work/src/build" --component Lumora --prefix "$work/prefix" >/dev/null
prefix="$work/prefix"

echo "== nothing of the game in the package"
[ ! -e "$prefix/bin" ] && [ ! -e "$prefix/share/quennel" ] || { echo "the game was installed with the package"; exit 1; }
for layer in game services app tools; do
  [ ! -e "$prefix/include/$layer" ] || { echo "include/$layer was installed"; exit 1; }
done
if grep -rlE '#include "(game|services|app|tools|tests)/' "$prefix/include"; then
  echo "installed headers include the game's layers (above)"
  exit 1
fi

echo "== every installed header, all in one translation unit"
(cd "$prefix/include" && find engine framework -name '*.h' | sort | sed 's|.*|#include "&"|') >"$work/all_headers.cpp"
# shellcheck disable=SC2046  # the flags are words
c++ -fsyntax-only $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags lumora) "$work/all_headers.cpp"

echo "== the example against the installed package (CMake)"
cmake -S "$work/src/examples/orbits" -B "$work/orbits" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" >/dev/null
cmake --build "$work/orbits" -j "$jobs" >/dev/null
ctest --test-dir "$work/orbits" --output-on-failure

echo "== the example against the installed package (pkg-config)"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
pkg-config --modversion lumora
mkdir -p "$work/orbits-pc"
# shellcheck disable=SC2046  # the flags are words
c++ -O1 -o "$work/orbits-pc/orbits" -I"$work/src/examples/orbits" "$work/src/examples/orbits/main.cpp" \
  "$work/src/examples/orbits/orbits_game.cpp" $(pkg-config --cflags --libs lumora)
cp -r "$work/orbits/content" "$work/orbits-pc/content"
"$work/orbits-pc/orbits" --headless --seconds 1 --screenshot "$work/orbits-pc/orbits.png"
test -s "$work/orbits-pc/orbits.png"

echo "== the getting-started page shows the example's first file"
page_code=$(awk '/^```cpp$/{on=1; next} /^```$/{if(on) exit} on' "$work/src/docs/getting-started.md")
if [ "$page_code" != "$(cat "$work/src/examples/orbits/main.cpp")" ]; then
  echo "docs/getting-started.md and examples/orbits/main.cpp differ:"
  diff <(echo "$page_code") "$work/src/examples/orbits/main.cpp" || true
  exit 1
fi

echo "== the API reference"
(cd "$work/src" && scripts/api-docs.sh "$work/api-docs")
echo "package check: passed"

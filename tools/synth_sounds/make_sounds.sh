#!/usr/bin/env bash
# Regenerates content/sounds/: renders every sound with synth-sounds, keeps the effects
# as WAV and encodes the music loops as Ogg Vorbis (quality 3, fixed stream serial so the
# files only change when the sounds do).
#   tools/synth_sounds/make_sounds.sh [BUILD_DIR]      (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$root/content/sounds

command -v oggenc >/dev/null || { echo "make_sounds: oggenc is missing (package vorbis-tools)" >&2; exit 1; }
cmake --build "$build" --target synth-sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$build/bin/synth-sounds" --out "$tmp"
mkdir -p "$out"
for name in shot pass fail click; do
  cp "$tmp/$name.wav" "$out/$name.wav"
done
for name in music1 music2; do
  oggenc --quiet --quality 3 --serial 1 --title "$name" -o "$out/$name.ogg" "$tmp/$name.wav"
done
ls -l "$out"

#!/usr/bin/env bash
# Headless speed through the driver on a busy four-ring level: level 1179 (four rings,
# 50 dots: 18 on the rings, both queues), a tap every 0.5 s (shots, flights, contacts,
# failures, replays), interstitial and rewarded ads not filling (nothing waits on an ad),
# 3600 s of game time, the store on tmpfs (disk flushes are not what this measures).
# Prints min and median of 7 runs as seconds and as multiples of real time.
#   bench/engine/headless_speed.sh [build/bin/quennel]
set -euo pipefail
bin="${1:-build/bin/quennel}"
content="$(cd "$(dirname "$0")/../.." && pwd)/content"
script="$(mktemp)"
data="/dev/shm/quennel-headless-speed-$$"
trap 'rm -rf "$script" "$data"' EXIT
{
  echo "ads interstitial nofill"
  echo "ads rewarded nofill"
  echo "play 1179"
  for ((i = 0; i < 7200; ++i)); do printf 'tap\nwait 0.5\n'; done
} >"$script"
for run in 1 2 3 4 5 6 7; do
  rm -rf "$data"
  start=$(date +%s.%N)
  "$bin" --headless --content-dir "$content" --data-dir "$data" --script "$script" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
done | sort -n | awk '{t[NR] = $1} END {printf "min %.3f s (%.0fx real time), median %.3f s (%.0fx)\n", t[1], 3600 / t[1], t[4], 3600 / t[4]}'

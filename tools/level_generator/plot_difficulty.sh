#!/bin/sh
# Draws what the level table asks of a person (docs/levels/difficulty.tsv, written by
# level-generator) as docs/levels/difficulty.png: above, the human-hand player's expected
# attempts per level against the designed target; below, the narrowest window of tap
# times per level against the content rule. Needs gnuplot (Debian: gnuplot-nox).
#   tools/level_generator/plot_difficulty.sh [DATA] [PNG]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
data=${1:-$root/docs/levels/difficulty.tsv}
png=${2:-$root/docs/levels/difficulty.png}
blocks=$(mktemp)
trap 'rm -f "$blocks"' EXIT
# Mean attempts of each block of ten levels, at the block's middle.
awk -F'\t' '!/^#/ { b = int(($1 - 1) / 10); s[b] += $8; n[b]++ }
            END { for (b = 0; b in n; b++) printf "%.1f\t%.4f\n", b * 10 + 5.5, s[b] / n[b] }' "$data" > "$blocks"
gnuplot <<GP
set terminal pngcairo size 1600,1100 font "DejaVu Sans,12"
set output "$png"
set datafile separator "\t"
set multiplot layout 2,1
set xrange [0:1201]
set xtics 100
set grid ytics xtics lc rgb "#e4e4e4"
set key top left box opaque

set title "Expected attempts to win each level (human-hand player: taps spread 35 ms, land 15 ms late, react in 0.3 s)"
set ylabel "attempts  (the rule allows at most 15)"
set yrange [0.9:3.2]
plot "$data" using 1:2 with lines lc rgb "#f0c080" lw 1 title "target", \
     "$data" using 1:(strcol(4) eq "peak" || strcol(4) eq "rest" ? 1/0 : \$8) with points lc rgb "#4a7fc0" pt 7 ps 0.35 title "level", \
     "$data" using 1:(strcol(4) eq "peak" ? \$8 : 1/0) with points lc rgb "#d9534f" pt 7 ps 0.6 title "peak (9th of a block of ten)", \
     "$data" using 1:(strcol(4) eq "rest" ? \$8 : 1/0) with points lc rgb "#3aa55d" pt 7 ps 0.6 title "rest (10th of a block)", \
     "$data" using 1:(strcol(4) eq "lesson" ? \$8 : 1/0) with points lc rgb "#8e44ad" pt 5 ps 0.9 title "lesson (a new element)", \
     "$blocks" using 1:2 with lines lc rgb "#222222" lw 2 title "mean of each block of ten"

set title "Narrowest window of touch-free tap times per level (careful player, all seeds)"
set ylabel "milliseconds"
set yrange [0:600]
set key top right box opaque
rule(x) = x <= 50 ? 150 : x <= 300 ? 100 : 70
set samples 1201
plot "$data" using 1:5 with points lc rgb "#4a7fc0" pt 7 ps 0.35 title "narrowest window", \
     "$data" using 1:6 with points lc rgb "#b0c8e8" pt 7 ps 0.25 title "median window", \
     rule(x) with steps lc rgb "#d9534f" lw 2 title "rule: 150 ms to level 50, 100 ms to 300, 70 ms after"
unset multiplot
GP
echo "wrote $png"

#!/bin/sh
# Draws the difficulty curve of the level table (docs/levels/difficulty.tsv, written by
# level-generator) as docs/levels/difficulty.png. Needs gnuplot (Debian: gnuplot-nox).
#   tools/level_generator/plot_difficulty.sh [DATA] [PNG]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
data=${1:-$root/docs/levels/difficulty.tsv}
png=${2:-$root/docs/levels/difficulty.png}
blocks=$(mktemp)
trap 'rm -f "$blocks"' EXIT
# Mean of each block of ten levels, at the block's middle.
awk -F'\t' '!/^#/ { b = int(($1 - 1) / 10); s[b] += $3; n[b]++ }
            END { for (b = 0; b in n; b++) printf "%.1f\t%.4f\n", b * 10 + 5.5, s[b] / n[b] }' "$data" > "$blocks"
gnuplot <<GP
set terminal pngcairo size 1600,700 font "DejaVu Sans,12"
set output "$png"
set title "Difficulty of the 1200 levels (level checker, mean over its seeds)"
set xlabel "level"
set ylabel "difficulty  (sum over taps of -ln P(hit the safe window))"
set xrange [0:1201]
set yrange [0:*]
set xtics 100
set grid ytics xtics lc rgb "#e4e4e4"
set key top left box opaque
set datafile separator "\t"
plot "$data" using 1:2 with lines lc rgb "#f0c080" lw 1 title "target", \
     "$data" using 1:(strcol(4) eq "peak" || strcol(4) eq "rest" ? 1/0 : \$3) with points lc rgb "#4a7fc0" pt 7 ps 0.35 title "level", \
     "$data" using 1:(strcol(4) eq "peak" ? \$3 : 1/0) with points lc rgb "#d9534f" pt 7 ps 0.6 title "peak (9th of a block of ten)", \
     "$data" using 1:(strcol(4) eq "rest" ? \$3 : 1/0) with points lc rgb "#3aa55d" pt 7 ps 0.6 title "rest (10th of a block)", \
     "$data" using 1:(strcol(4) eq "lesson" ? \$3 : 1/0) with points lc rgb "#8e44ad" pt 5 ps 0.9 title "lesson (a new element)", \
     "$blocks" using 1:2 with lines lc rgb "#222222" lw 2 title "mean of each block of ten"
GP
echo "wrote $png"

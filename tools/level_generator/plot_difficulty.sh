#!/bin/sh
# Draws what the level table asks of a person (docs/levels/difficulty.tsv, written by
# level-generator) as docs/levels/difficulty.png: above, both players' expected attempts
# per level (the human hand and the gap watcher), the mean of each block of ten for both,
# the designed target line and the block targets, with the peaks and rests marked; below,
# the narrowest window of tap times per level against the content rule. Needs gnuplot
# (scripts/setup.sh --plots).
#   tools/level_generator/plot_difficulty.sh [DATA] [PNG]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
data=${1:-$root/docs/levels/difficulty.tsv}
png=${2:-$root/docs/levels/difficulty.png}
blocks=$(mktemp)
trap 'rm -f "$blocks"' EXIT
# Mean attempts of each block of ten levels (both players), at the block's middle.
awk -F'\t' '!/^#/ { b = int(($1 - 1) / 10); s[b] += $8; g[b] += $9; n[b]++ }
            END { for (b = 0; b in n; b++) printf "%.1f\t%.4f\t%.4f\n", b * 10 + 5.5, s[b] / n[b], g[b] / n[b] }' "$data" > "$blocks"
gnuplot <<GP
set terminal pngcairo size 1600,1300 font "DejaVu Sans,12"
set output "$png"
set datafile separator "\t"
set multiplot layout 2,1
set xrange [0:1201]
set xtics 100
set grid ytics xtics lc rgb "#e4e4e4"
set key top left box opaque

set title "Expected attempts to win each level: human hand (knows the windows) and gap watcher (judges the gaps it sees); taps spread 35 ms, land 15 ms late"
set ylabel "attempts (log scale; no level above 12)"
set logscale y
set yrange [0.95:14]
set ytics (1, 1.3, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10, 12)
set size 1, 0.62
set origin 0, 0.38
plot "$data" using 1:(strcol(4) eq "peak" || strcol(4) eq "rest" ? 1/0 : \$8) with points lc rgb "#8fb3dd" pt 7 ps 0.3 title "level (hand)", \
     "$data" using 1:9 with points lc rgb "#e0b080" pt 6 ps 0.3 title "level (gap watcher)", \
     "$data" using 1:(strcol(4) eq "peak" ? \$8 : 1/0) with points lc rgb "#d9534f" pt 7 ps 0.55 title "peak (9th of a block, hand)", \
     "$data" using 1:(strcol(4) eq "rest" ? \$8 : 1/0) with points lc rgb "#3aa55d" pt 7 ps 0.55 title "rest (10th of a block, hand)", \
     "$data" using 1:(strcol(4) eq "lesson" ? \$8 : 1/0) with points lc rgb "#8e44ad" pt 5 ps 0.8 title "lesson (a new element)", \
     "$data" using 1:10 with lines lc rgb "#222222" lw 1.5 dt 2 title "target line of the block means", \
     "$blocks" using 1:2 with lines lc rgb "#1f4e9a" lw 2.5 title "block mean, hand", \
     "$blocks" using 1:3 with lines lc rgb "#c8641e" lw 2 title "block mean, gap watcher"

unset logscale y
set ytics auto
set size 1, 0.38
set origin 0, 0
set title "Narrowest window of touch-free tap times per level (careful player, all seeds)"
set ylabel "milliseconds"
set yrange [0:400]
set key top right box opaque
rule(x) = x <= 50 ? 150 : x <= 300 ? 100 : 70
set samples 1201
plot "$data" using 1:5 with points lc rgb "#4a7fc0" pt 7 ps 0.35 title "narrowest window", \
     rule(x) with steps lc rgb "#d9534f" lw 2 title "rule: 150 ms to level 50, 100 ms to 300, 70 ms after"
unset multiplot
GP
echo "wrote $png"

#!/usr/bin/env bash
# Builds the fuzz harnesses (the `fuzz` preset: clang, libFuzzer, ASan, UBSan), makes
# seed corpora from the shipped content and runs each harness for SECONDS (default 30),
# three at a time. Exit status 1 when any harness found a crash, a leak or a hang; the
# input that did it is kept in build-fuzz/findings/NAME/.
#   scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
all=(level_table level_edit promotion_list localization store_file driver_commands audio_file property_values
     ads_settings font_manifest language_names resource_paths)
names=("${@:-${all[@]}}")
[ $# -eq 0 ] && names=("${all[@]}")

cmake --preset fuzz -DQN_WERROR="${QN_WERROR:-ON}" >/dev/null
cmake --build --preset fuzz -j "${QN_JOBS:-6}" --target $(printf 'fuzz_%s ' "${names[@]}")

out=build-fuzz
# The store, localization, ads and font harnesses write files for every input: keep them in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
seed() {  # seed NAME FILE...: copies shipped files into the harness's corpus
  local name=$1
  shift
  mkdir -p "$out/corpus/$name"
  for f in "$@"; do cp "$f" "$out/corpus/$name/seed-$(basename "$f")"; done
}
rm -rf "$out/seeds-tmp" && mkdir -p "$out/seeds-tmp"
head -n 40 content/levels/levels.tsv > "$out/seeds-tmp/levels-head.tsv"
seed level_table "$out/seeds-tmp/levels-head.tsv"
seed level_edit content/levels/level_edit_sample.tsv
seed promotion_list content/promo/apps.tsv
for t in content/localization/tables/*.json; do
  { printf '\x00'; cat "$t"; } > "$out/seeds-tmp/table-$(basename "$t")"
done
{ printf '\x01'; cat content/localization/KovaLocalization.json; } > "$out/seeds-tmp/template.json"
seed localization "$out"/seeds-tmp/table-*.json "$out/seeds-tmp/template.json"
python3 - "$out/seeds-tmp/store.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA application_id = 1364085590")
db.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
rows = [("LastPlayed", 0, 12), ("LevelUnlocked", 0, 14), ("Sound", 0, 1), ("userlanguage", 2, "French"),
        ("___MUSIC_VOLUME___", 1, 0.5)]
db.executemany("INSERT INTO kv VALUES (?, ?, ?)", rows)
db.commit()
db.close()
PY
seed store_file "$out/seeds-tmp/store.sqlite3"
printf 'play 1\nwait 1\ntap\nwait 0.5\nstate\nevents\n' > "$out/seeds-tmp/readme.txt"
printf 'click buttonPlayIntro\nclick SettingBtn\nclick BtnBlack\nfind SettingWindow\nstore\n' > "$out/seeds-tmp/windows.txt"
printf 'language French\ntext BtnClose\nlevel 1201\ntable 5\nads rewarded fill\nreview ok\nkey escape\n' > "$out/seeds-tmp/queries.txt"
printf 'show UnlockWindow\ninspect UnlockWindow\nset UnlockWindow X y 1\ntap 10 20\npause\nresume\n' > "$out/seeds-tmp/tester.txt"
printf 'play 1107\nresize 1920 1080\nframes 2\nresize 16 16384\ntap\nresize 1080 1920\nstate\n' > "$out/seeds-tmp/resize.txt"
seed driver_commands "$out"/seeds-tmp/*.txt
seed audio_file content/sounds/*.wav content/sounds/*.ogg
for v in 3366FF '#3366FF80' 1,2,3 -0.25 1e3 true 0 2147483647; do printf '%s' "$v" > "$out/seeds-tmp/value-$(echo "$v" | tr -c 'A-Za-z0-9' _)"; done
seed property_values "$out"/seeds-tmp/value-*
printf '{"latency": 0.5, "fill": {"interstitial": false, "banner": true}}' > "$out/seeds-tmp/ads.json"
seed ads_settings "$out/seeds-tmp/ads.json"
seed font_manifest content/fonts/fonts.json
seed language_names content/localization/language_names.json
for p in localization/language_names.json Flags/french_FLAG localization/./tables/English.json ../outside.txt fifo.json; do
  printf '%s' "$p" > "$out/seeds-tmp/path-$(echo "$p" | tr -c 'A-Za-z0-9' _)"
done
seed resource_paths "$out"/seeds-tmp/path-*

declare -A maxlen=([level_table]=65536 [level_edit]=65536 [promotion_list]=65536 [localization]=65536 [store_file]=65536
                   [driver_commands]=4096 [audio_file]=1048576 [property_values]=256 [ads_settings]=4096
                   [font_manifest]=4096 [language_names]=65536 [resource_paths]=1024)
run_one() {
  local name=$1
  mkdir -p "$out/findings/$name" "$out/logs"
  if "$out/bin/fuzz_$name" "$out/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
      -max_len="${maxlen[$name]}" -print_final_stats=1 -artifact_prefix="$out/findings/$name/" \
      >"$out/logs/$name.log" 2>&1; then
    echo "ok"
  else
    echo "FAILED"
  fi > "$out/logs/$name.result"
}
for name in "${names[@]}"; do
  run_one "$name" &
  while [ "$(jobs -rp | wc -l)" -ge 3 ]; do sleep 1; done
done
wait

status=0
printf '%-16s %8s %12s  %s\n' harness seconds runs result
for name in "${names[@]}"; do
  runs=$(grep -o 'Done [0-9]* runs' "$out/logs/$name.log" | awk '{print $2}' | tail -1)
  result=$(cat "$out/logs/$name.result" 2>/dev/null || echo FAILED)
  printf '%-16s %8s %12s  %s\n' "$name" "$seconds" "${runs:-?}" "$result"
  if [ "$result" != ok ]; then
    status=1
    grep -m3 -E 'ERROR|SUMMARY|Test unit written' "$out/logs/$name.log" || true
  fi
done
exit $status

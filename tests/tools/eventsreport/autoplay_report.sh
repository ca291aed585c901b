#!/usr/bin/env bash
# A bot plays five levels; the metrics log must hold one level_finish per level with
# every parameter of the report, and events-report must sum them up and draw the chart.
set -euo pipefail
game="$1" report="$2" data="$3"
rm -rf "$data"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --autoplay 5 --seed 11 \
    --data-dir "$data" --log-level error > /dev/null
log="$data/events/metrics.jsonl"
finishes=$(grep -c '"event":"level_finish"' "$log")
[ "$finishes" -eq 5 ] || { echo "expected 5 level_finish events, got $finishes"; exit 1; }
for level in 1 2 3 4 5; do
    n=$(grep '"event":"level_finish"' "$log" | grep -c "\"level_number\":$level[,}]")
    [ "$n" -eq 1 ] || { echo "level $level finished $n times"; exit 1; }
done
for key in level_loop result time progress hints_find miss_click_rate level_name level_diff \
           level_count continue reason hintoffer_show_count timeoffer_show_count \
           removetimeroffer_show_count; do
    n=$(grep '"event":"level_finish"' "$log" | grep -c "\"$key\":")
    [ "$n" -eq 5 ] || { echo "level_finish without \"$key\" ($n of 5)"; exit 1; }
done
out=$("$report" "$data")
echo "$out"
grep -q 'levels finished:       5 (won 5, other 0)' <<< "$out"
grep -q 'sessions (app starts): 1' <<< "$out"
[ -s "$data/events/report.png" ] || { echo "no chart"; exit 1; }

#!/usr/bin/env bash
# bench/speed-figures.sh [BUILD_DIR]
# Prints the speed figures of ondaviva on this machine: one cursor move and
# the opening of each graph screen, a PNG snapshot of a graph screen (time and
# file size), the stroked font (reading its files, working out its glyph
# pixels), start-up to the first question and the whole worked-example pass
# (title, entry, graph screen, 200 cursor moves, one snapshot), the SVG and
# PDF figures of a graph screen and its samples' CSV (time and size). BUILD_DIR
# (default build-bench) is configured as a Release build and built first.
# Needs Google Benchmark and hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."
B=${1:-build-bench}
command -v hyperfine >/dev/null || { echo "hyperfine missing: apt-get install hyperfine"; exit 1; }
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
{ cmake -S . -B "$B" -DCMAKE_BUILD_TYPE=Release -DONDAVIVA_TESTS=OFF -DONDAVIVA_WINDOW=OFF &&
  cmake --build "$B" -j"${JOBS:-4}" --target ondaviva_bench ondaviva-headless; } >"$T/build.log" 2>&1 ||
  { cat "$T/build.log"; exit 1; }

echo "== Graph screens, snapshot, stroked font, figures and CSV (Google Benchmark, Release)"
"$B/ondaviva_bench" --benchmark_min_time=1 2>/dev/null | grep -E '^(BM_|Benchmark|-)'

: > "$T/none"
printf '1\n10\n314.16\n30\n<Right*200><Snap><Esc>N\n' > "$T/pass"
H=$(readlink -f "$B/ondaviva-headless")
echo "== Whole runs (hyperfine): start-up to the first question, the worked-example pass"
hyperfine -N -w 5 -r 40 -i --export-json "$T/runs.json" \
  "$H --version" "$H --keys $T/none" "$H --keys $T/pass --snap $T/snap" >/dev/null 2>&1
python3 - "$T/runs.json" <<'PY'
import json, sys
names = ["process start and exit (--version)", "start-up to the first question", "worked-example pass with a snapshot"]
for name, r in zip(names, json.load(open(sys.argv[1]))["results"]):
    print(f"{name:40s} {r['mean']*1000:7.2f} ms  (min {r['min']*1000:.2f}, sd {r['stddev']*1000:.2f})")
PY
ls -l "$T/snap" | awk '/png/ {print "snapshot " $NF ": " $5 " bytes"}'

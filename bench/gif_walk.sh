#!/usr/bin/env bash
# The cost of the runner's animated GIF on the worked example's cursor walk
# (peak 10, 314.16 rad/s, 30 degrees, N moves to the right): the GIF's size,
# and the run's time with --gif against the same run without it, measured
# with hyperfine. A benchmark to read, not a test: it checks nothing.
# Usage: bench/gif_walk.sh PATH/TO/ondaviva-headless [MOVES (default 200)]
set -euo pipefail
H=${1:?usage: gif_walk.sh PATH/TO/ondaviva-headless [MOVES]}
MOVES=${2:-200}
command -v hyperfine >/dev/null || { echo "gif_walk.sh needs hyperfine" >&2; exit 2; }
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
printf '1\n10\n314.16\n30\n<Right*%d><Esc>N\n' "$MOVES" >"$T/keys"
"$H" --keys "$T/keys" --gif "$T/walk.gif"
echo "GIF of $MOVES moves: $(stat -c %s "$T/walk.gif") bytes"
hyperfine -N --warmup 5 --runs 60 --export-json "$T/times.json" \
    "$H --keys $T/keys" "$H --keys $T/keys --gif $T/walk.gif"
python3 - "$T/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
plain, gif = (x["median"] * 1000 for x in r)
print(f"median without --gif {plain:.1f} ms, with --gif {gif:.1f} ms: {gif / plain:.2f} times")
PY

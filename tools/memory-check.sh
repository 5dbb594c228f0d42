#!/usr/bin/env bash
# Memory check of the graph screens: walks the cross cursor back and forth over
# the single-signal and the two-signal screen, MOVES moves in all, under
# valgrind (no leak, no invalid access), then compares the peak resident memory
# of a long run with that of a short one: a screen that keeps one image block
# at a time uses the same memory however long the walk, and a run of many
# passes the same as one of two.
#
# Usage: tools/memory-check.sh [PATH/TO/ondaviva-headless]
#   Without a path the runner is built in build-memcheck/ (no sanitizers:
#   valgrind needs a plain build).
# Environment: MOVES (default 10000), SHORT_MOVES (default 100), MANY_PASSES (200),
#   SLACK_KB (default 512): the largest accepted growth of the peak.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
MOVES=${MOVES:-10000}
SHORT_MOVES=${SHORT_MOVES:-100}
SLACK_KB=${SLACK_KB:-512}

RUNNER=${1:-}
if [ -z "$RUNNER" ]; then
  cmake -S "$ROOT" -B "$ROOT/build-memcheck" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DONDAVIVA_TESTS=OFF -DONDAVIVA_BENCHMARKS=OFF -DONDAVIVA_WINDOW=OFF >/dev/null
  cmake --build "$ROOT/build-memcheck" -j"$(nproc)" --target ondaviva-headless >/dev/null
  RUNNER="$ROOT/build-memcheck/ondaviva-headless"
fi
for tool in valgrind /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "memory check: $tool is not installed" >&2; exit 2; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Cursor walk of N moves: to the last sample and back, as often as it takes.
walk() {
  local left=$1 step out=""
  while [ "$left" -gt 0 ]; do
    step=$(( left < 200 ? left : 200 ))
    out+="<Right*$step>"; left=$(( left - step ))
    [ "$left" -gt 0 ] || break
    step=$(( left < 200 ? left : 200 ))
    out+="<Left*$step>"; left=$(( left - step ))
  done
  printf '%s' "$out"
}

# One pass on each screen, half the moves each, then the answer N. The short
# run types as many keys as the long one: the rest are letters the graph
# screen ignores, so both runs hold key scripts of the same size.
script() {
  local half=$(( $1 / 2 )) pad
  pad=$(head -c $(( MOVES - $1 )) /dev/zero | tr '\0' x)
  printf '1\n10\n314.16\n30\n%s%s<Esc>S\n' "$(walk "$half")" "$pad"
  printf '2\n10\n314.16\n30\n5\n100\n-60\n%s<Esc>N\n' "$(walk $(( $1 - half )))"
}

[ "$SHORT_MOVES" -le "$MOVES" ] || { echo "memory check: SHORT_MOVES above MOVES" >&2; exit 2; }
script "$MOVES" >"$WORK/long.keys"
script "$SHORT_MOVES" >"$WORK/short.keys"

fail() { echo "memory check: FAILED: $*" >&2; exit 1; }

echo "memory check: $MOVES cursor moves under valgrind"
set +e
valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --log-file="$WORK/valgrind.log" \
  "$RUNNER" --keys "$WORK/long.keys" >/dev/null 2>&1
rc=$?
set -e
if [ "$rc" != 0 ]; then
  cat "$WORK/valgrind.log" >&2
  fail "valgrind run ended with $rc (99: valgrind found errors)"
fi
echo "memory check: no leak, no invalid access"

peak() {  # maximum resident set in KB, of a traced run
  /usr/bin/time -f '%M' -o "$WORK/$1.rss" "$RUNNER" --keys "$WORK/$1.keys" --trace "$WORK/$1.trace" \
    >/dev/null 2>&1 || fail "the $1 run failed"
  tail -n 1 "$WORK/$1.trace" | grep -qx 'exit 0' || fail "the $1 run did not end with exit 0"
  cat "$WORK/$1.rss"
}
short=$(peak short)
long=$(peak long)
moves=$(grep -c '^putimage ' "$WORK/long.trace" || true)
[ "$moves" -ge "$MOVES" ] || fail "only $moves cursor moves were made, want $MOVES"
echo "memory check: peak resident memory: $SHORT_MOVES moves ${short} KB, $MOVES moves ${long} KB"
[ $(( long - short )) -le "$SLACK_KB" ] || fail "the peak grew by $(( long - short )) KB (slack $SLACK_KB KB)"

# Many passes: every opening of a graph screen (surface, font, captions)
# must give back what it took. The few-pass script is padded with ignored
# letters to the size of the many-pass one.
PASS=$'1\n10\n314.16\n30\n<Right*3><Up><Esc>S\n2\n1\n100\n0\n2\n400\n-90\n<Left><Esc>S\n'
passes() {  # N [PAD]
  local i
  for (( i = 0; i < $1; i++ )); do printf '%s' "$PASS"; done
  printf '1\n1\n1\n0\n%s<Esc>N\n' "$(head -c "${2:-0}" /dev/zero | tr '\0' x)"
}
MANY=${MANY_PASSES:-200}
passes "$MANY" >"$WORK/many.keys"
passes 2 $(( (MANY - 2) * ${#PASS} )) >"$WORK/few.keys"
few=$(peak few)
many=$(peak many)
echo "memory check: peak resident memory: 2 passes ${few} KB, $MANY passes ${many} KB"
[ $(( many - few )) -le "$SLACK_KB" ] || fail "the peak grew by $(( many - few )) KB over $MANY passes (slack $SLACK_KB KB)"
echo "memory check: ok"

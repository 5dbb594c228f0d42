#!/usr/bin/env bash
# What the trace costs a long cursor walk: the write calls of a run with
# --trace over a walk of MOVES keys (default 10,000), counted with strace,
# against the same run without the trace, and the trace's size. A benchmark
# to read, not a test: it checks nothing.
# Usage: bench/trace_writes.sh PATH/TO/ondaviva-headless [MOVES]
set -euo pipefail
H=${1:?usage: trace_writes.sh PATH/TO/ondaviva-headless [MOVES]}
MOVES=${2:-10000}
command -v strace >/dev/null || { echo "trace_writes.sh needs strace" >&2; exit 2; }
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# Right and left along the 201 samples, MOVES keys in all.
half=$((MOVES / 2))
printf '1\n10\n314.16\n30\n' >"$T/keys"
while [ "$half" -gt 0 ]; do
  step=$((half < 200 ? half : 200))
  printf '<Right*%d><Left*%d>' "$step" "$step" >>"$T/keys"
  half=$((half - step))
done
printf '<Esc>N\n' >>"$T/keys"
writes() {
  strace -f -c -e trace=write -o "$T/count" "$@" >/dev/null
  awk '$NF == "write" { print $4 }' "$T/count"
}
plain=$(writes "$H" --keys "$T/keys")
traced=$(writes "$H" --keys "$T/keys" --trace "$T/trace")
lines=$(wc -l <"$T/trace")
start=$(date +%s%N); "$H" --keys "$T/keys" >/dev/null; mid=$(date +%s%N)
"$H" --keys "$T/keys" --trace "$T/trace" >/dev/null; end=$(date +%s%N)
echo "walk of $MOVES keys: trace of $lines lines, $(stat -c %s "$T/trace") bytes"
echo "write calls: ${plain:-0} without --trace, ${traced:-0} with it"
echo "one run: $(( (mid - start) / 1000000 )) ms without --trace, $(( (end - mid) / 1000000 )) ms with it"

#!/usr/bin/env bash
# Builds the cursor move timing (bench/cursor_move_timing.cpp) natively and as
# WebAssembly, both at -O2, runs them (the WebAssembly ones under node, plain
# and with Asyncify on every function, the page's worst case) and prints the microseconds per
# cursor move side by side, for one and for two signals, without and with the
# recording the vector figures are made from (the page always records).
#
# Usage: bench/cursor-move-wasm.sh [MOVES] [OUTDIR]
#   MOVES   key presses per timed round (default 1000; five rounds, median)
#   OUTDIR  build folder (default: build-cursor-timing), native/ and wasm/ in it
# Environment: JOBS (default: nproc).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
MOVES=${1:-1000}
OUT=$(realpath -m "${2:-$ROOT/build-cursor-timing}")
JOBS=${JOBS:-$(nproc)}

command -v emcmake >/dev/null || { echo "cursor-move-wasm: emcmake not found (Debian: emscripten)" >&2; exit 2; }
NODE=$(command -v node) || { echo "cursor-move-wasm: node not found (Debian: nodejs)" >&2; exit 2; }

COMMON=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
        -DONDAVIVA_TESTS=OFF -DONDAVIVA_WINDOW=OFF -DONDAVIVA_BENCHMARKS=ON)
mkdir -p "$OUT"  # its build log goes in it, not beside it in the checkout
{
  cmake -S "$ROOT" -B "$OUT/native" "${COMMON[@]}"
  cmake --build "$OUT/native" -j"$JOBS" --target cursor_move_timing
  emcmake cmake -S "$ROOT" -B "$OUT/wasm" "${COMMON[@]}"
  cmake --build "$OUT/wasm" -j"$JOBS" --target cursor_move_timing cursor_move_timing_asyncify
} >"$OUT/build.log" 2>&1 || { tail -30 "$OUT/build.log" >&2; echo "cursor-move-wasm: build failed, see $OUT/build.log" >&2; exit 1; }

# "one signal: 12.34 us per move" -> 12.34, in the order the program prints.
figures() { sed -n 's/^.*: \([0-9.]*\) us per move$/\1/p'; }
mapfile -t native < <("$OUT/native/cursor_move_timing" "$MOVES" | figures)
mapfile -t wasm < <("$NODE" "$OUT/wasm/cursor_move_timing.js" "$MOVES" | figures)
mapfile -t async < <("$NODE" "$OUT/wasm/cursor_move_timing_asyncify.js" "$MOVES" | figures)

printf 'cursor move, us per move (median of 5 x %s moves)\n' "$MOVES"
printf '%-14s %10s %10s %8s %16s %8s\n' screen native wasm ratio wasm+asyncify ratio
names=("one signal" "two signals" "one, recorded" "two, recorded")
for i in 0 1 2 3; do
  awk -v n="${names[$i]}" -v a="${native[$i]}" -v b="${wasm[$i]}" -v c="${async[$i]}" \
    'BEGIN { printf "%-14s %10.1f %10.1f %7.2fx %16.1f %7.2fx\n", n, a, b, b / a, c, c / a }'
done

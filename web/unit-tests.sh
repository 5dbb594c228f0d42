#!/usr/bin/env bash
# Builds the unit tests of the program logic and of the shared platform
# as WebAssembly with emscripten and runs them with ctest under node, so any
# difference between the native C library and emscripten's shows at once.
# Tests that need what the WebAssembly build has not (the runner and window
# programs, the picture files) stay native only: their libraries are not
# built there (cmake/emscripten.cmake).
#
# Usage: web/unit-tests.sh [OUTDIR]   (default: build-wasm-tests)
# Environment: JOBS (default: nproc). Ends with ctest's summary.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build-wasm-tests}")
JOBS=${JOBS:-$(nproc)}

command -v emcmake >/dev/null || { echo "unit-tests: emcmake not found (Debian: emscripten)" >&2; exit 2; }
NODE=$(command -v node) || { echo "unit-tests: node not found (Debian: nodejs)" >&2; exit 2; }

# -O1: a quarter less compiler time than -O2 for the same tests.
emcmake cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
  -DONDAVIVA_TESTS=ON -DONDAVIVA_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$NODE"
cmake --build "$OUT" -j"$JOBS"
ctest --test-dir "$OUT" --output-on-failure -j"$JOBS"

#!/usr/bin/env bash
# Builds the page: one self-contained build-web/ondaviva.html (the program
# as WebAssembly, its script and the stroked font data inside), with
# Debian's emscripten and nothing downloaded; beside it the manifest, icons
# and offline worker of the page served over http (web/offline.cmake).
# Prints the page's path last.
# JOBS (default 6) limits the parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-web
# emscripten's frozen cache in /usr/share/emscripten is used as it is.
unset EM_CACHE
mkdir -p "$BUILD"
LOG="$BUILD/page-build.log"
# No run-time type information: the program asks for none.
emcmake cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DONDAVIVA_TESTS=OFF -DONDAVIVA_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_RELEASE="-O3 -fno-rtti -DNDEBUG" \
  >"$LOG" 2>&1 || { cat "$LOG"; exit 1; }
cmake --build "$BUILD" --target ondaviva_html ondaviva_offline -j"${JOBS:-6}" >>"$LOG" 2>&1 ||
  { tail -n 60 "$LOG"; exit 1; }
realpath "$BUILD/ondaviva.html"

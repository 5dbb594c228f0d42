#!/usr/bin/env bash
# Installs what ondaviva needs, builds it in build/ and runs every test; then
# builds it again with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the tests there too. Stops at the first failing stage,
# so the last thing printed is always a test summary or the failing build.
set -euo pipefail
cd "$(dirname "$0")"
JOBS=$(nproc)

.ci/install-packages

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DONDAVIVA_ASAN=ON -DONDAVIVA_BENCHMARKS=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

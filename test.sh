#!/usr/bin/env bash
# Installs what ondaviva needs, builds it as Release in build/ (-O3, where
# the optimizer looks deepest and warns of most; warnings are errors) and
# runs every test there; checks memory over a long cursor walk under valgrind; runs
# the fuzzers for a bounded time (FUZZ_SECONDS each, default 20); makes the
# Debian package, installs it with apt, runs it and purges it; then builds
# it again with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs the tests there too. Stops at the first failing stage,
# so the last thing printed is always a test summary or the failing build.
set -euo pipefail
cd "$(dirname "$0")"
JOBS=$(nproc)

.ci/install-packages

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

tools/memory-check.sh build/ondaviva-headless
fuzz/run.sh "${FUZZ_SECONDS:-20}" build-fuzz
tools/package-test.sh build-deb

web/unit-tests.sh build-wasm-tests  # the unit tests as WebAssembly under node

cmake -S . -B build-asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_BUILD_TYPE=Debug -DONDAVIVA_ASAN=ON -DONDAVIVA_BENCHMARKS=OFF
cmake --build build-asan -j"$JOBS"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The window tests run the program in a real X session, where the system's
# X11 and desktop-bus libraries keep (and unload) allocations of their own at
# exit; leak checking is off for those runs only, every other check stays on.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS" -R '^window[.]'
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS" -E '^window[.]'

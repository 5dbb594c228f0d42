#!/usr/bin/env bash
# Builds the libFuzzer targets (number reader and exponent form, key script
# reader, font data reader, snapshot deflate stream) with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs each one for a bounded time on
# inputs of at most 300 bytes.
#
# Usage: fuzz/run.sh SECONDS [OUTDIR]
#   SECONDS  run time of each target (0: only build and replay the seed corpus)
#   OUTDIR   build and work folder (default: build-fuzz); the seed corpus in
#            fuzz/corpus/ is only read, new inputs go to OUTDIR/corpus-TARGET,
#            a crashing input to OUTDIR/crash-TARGET-*
# Environment: FUZZ_CXX (default clang++), FUZZ_TARGETS (default: all targets),
#   FUZZ_JOBS (targets at a time, default: the processors).
set -euo pipefail

SECONDS_EACH=${1:?usage: fuzz/run.sh SECONDS [OUTDIR]}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${2:-$ROOT/build-fuzz}")
CXX=${FUZZ_CXX:-clang++}
MAX_LEN=300

command -v "$CXX" >/dev/null || { echo "fuzz: $CXX not found (Debian: clang libclang-rt-14-dev)" >&2; exit 2; }
mkdir -p "$OUT"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# The targets and what each links are the build's own (fuzz/CMakeLists.txt):
# one configuration with clang and ONDAVIVA_FUZZ=ON builds them, each with
# the libraries it links, instrumented for the fuzzer and the sanitizers
# (the build's generators run under the sanitizers too). The targets are the
# programs of fuzz/ in the build's table.
BUILD_LOG="$OUT/build.log"
failed() {
  echo "fuzz: $1 failed; the end of its log ($BUILD_LOG):" >&2
  tail -n 40 "$BUILD_LOG" >&2
  exit 1
}
cmake -S "$ROOT" -B "$OUT/build" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DONDAVIVA_FUZZ=ON \
  -DONDAVIVA_TESTS=OFF -DONDAVIVA_BENCHMARKS=OFF -DONDAVIVA_WINDOW=OFF >"$BUILD_LOG" 2>&1 ||
  failed "the configuration"
ALL_TARGETS=$(awk -F'\t' '$1 == "program" && $3 ~ /^fuzz\// { printf "%s ", $2 }' "$OUT/build/folders.tsv")
TARGETS=${FUZZ_TARGETS:-$ALL_TARGETS}
for t in $TARGETS; do
  case " $ALL_TARGETS " in *" $t "*) ;; *) echo "fuzz $t: unknown target (known: $ALL_TARGETS)" >&2; exit 2 ;; esac
done
echo "fuzz: building $TARGETS in $OUT/build"
# shellcheck disable=SC2086  # the targets are words
cmake --build "$OUT/build" -j"${FUZZ_JOBS:-$(nproc)}" --target $TARGETS >>"$BUILD_LOG" 2>&1 || failed "the build"

# Runs one built target for its time and says how it went.
run() {
  local t=$1
  local seeds="$ROOT/fuzz/corpus/${t%_fuzz}" work="$OUT/corpus-$t" args
  mkdir -p "$work"
  if [ "$SECONDS_EACH" -gt 0 ]; then
    args=(-max_total_time="$SECONDS_EACH" "$work" "$seeds")
  else
    args=(-runs=0 "$seeds")  # replay the seeds only
  fi
  if "$OUT/$t" -max_len=$MAX_LEN -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$OUT/crash-$t-" "${args[@]}" >"$OUT/$t.log" 2>&1; then
    echo "fuzz $t: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$OUT/$t.log" | grep -o '[0-9]*$' || echo '?') inputs)"
  else
    {
      echo "fuzz $t: FAILED; the end of its log:"
      tail -n 40 "$OUT/$t.log"
      ls "$OUT"/crash-"$t"-* 2>/dev/null || true
    }
    return 1
  fi
}

# Each built target runs as one job, as many jobs at a time as there are
# processors (FUZZ_JOBS): a target runs for its time whatever the others do.
# Each job's words go to OUT/TARGET.result, printed in order at the end.
jobs_at_once=${FUZZ_JOBS:-$(nproc)}
status=0
running=()
for t in $TARGETS; do
  echo "fuzz $t: running ${SECONDS_EACH}s (max_len $MAX_LEN), log in $OUT/$t.log"
  ( cp "$OUT/build/$t" "$OUT/$t" && run "$t" ) >"$OUT/$t.result" 2>&1 &
  running+=($!)
  if [ "${#running[@]}" -ge "$jobs_at_once" ]; then
    wait "${running[0]}" || status=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do wait "$pid" || status=1; done
for t in $TARGETS; do
  # A target's failure is told on standard error, as every refusal here.
  if grep -q ': ok (' "$OUT/$t.result"; then cat "$OUT/$t.result"; else cat "$OUT/$t.result" >&2; fi
  rm -f "$OUT/$t.result"
done
exit $status

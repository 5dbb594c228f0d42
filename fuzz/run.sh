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

# The text folder (code page, catalogues, small files) stands on nothing
# else, and the readers use it: all of it, so a new file there is taken too.
TEXT_SOURCES=$(cd "$ROOT" && echo platform/text/*.cpp)
# Each target and the program sources it needs.
declare -A SOURCES=(
  [parse_real_fuzz]="model/numeric_text.cpp"
  [format_real_fuzz]="model/numeric_text.cpp"
  [key_script_fuzz]="platform/keys/key_script.cpp $TEXT_SOURCES"
  [font_set_fuzz]="platform/devices/stroke_font.cpp platform/devices/stroke_accents.cpp $TEXT_SOURCES"
  [png_deflate_fuzz]="platform/compress/deflate.cpp"
)
# The libraries a target links besides the program sources.
declare -A LIBS=(
  [png_deflate_fuzz]="-lz"
)
TARGETS=${FUZZ_TARGETS:-parse_real_fuzz format_real_fuzz key_script_fuzz font_set_fuzz png_deflate_fuzz}

FLAGS=(-std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Werror
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
       -I"$ROOT")

command -v "$CXX" >/dev/null || { echo "fuzz: $CXX not found (Debian: clang libclang-rt-14-dev)" >&2; exit 2; }
mkdir -p "$OUT"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# Builds one target; prints why not and fails when it cannot.
build() {
  local t=$1 s
  if [ -z "${SOURCES[$t]+set}" ]; then
    echo "fuzz $t: unknown target (known: ${!SOURCES[*]})" >&2
    return 1
  fi
  local srcs=("$ROOT/fuzz/$t.cpp")
  for s in ${SOURCES[$t]}; do
    if [ ! -f "$ROOT/$s" ]; then
      echo "fuzz $t: missing source $s" >&2
      return 1
    fi
    srcs+=("$ROOT/$s")
  done
  # shellcheck disable=SC2086  # the libraries are words
  if ! "$CXX" "${FLAGS[@]}" "${srcs[@]}" ${LIBS[$t]:-} -o "$OUT/$t"; then
    echo "fuzz $t: build failed" >&2
    return 1
  fi
}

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

# Each target is built and run as one job, as many jobs at a time as there
# are processors (FUZZ_JOBS): a target runs for its time whatever the others
# do. Each job's words go to OUT/TARGET.result, printed in order at the end.
jobs_at_once=${FUZZ_JOBS:-$(nproc)}
status=0
running=()
for t in $TARGETS; do
  echo "fuzz $t: building and running ${SECONDS_EACH}s (max_len $MAX_LEN), log in $OUT/$t.log"
  ( build "$t" && run "$t" ) >"$OUT/$t.result" 2>&1 &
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

#!/usr/bin/env bash
# The layer check over a copy of the tree and the build's table: the copy as
# it is passes, and an include planted anywhere against the table's links is
# refused, naming the file.
#
# Usage: tools/tests/check_layers_refusals.sh SOURCE_ROOT TABLE
set -euo pipefail
SRC=$(cd "${1:?usage: check_layers_refusals.sh SOURCE_ROOT TABLE}" && pwd)
TABLE=${2:?usage: check_layers_refusals.sh SOURCE_ROOT TABLE}
COPY=$(mktemp -d)
trap 'rm -rf "$COPY"' EXIT

# Only what the check reads: the check itself and the C++ files, found as
# it finds them (other tests may write elsewhere in the tree meanwhile).
mkdir -p "$COPY/tools"
cp "$SRC/tools/check-layers.sh" "$COPY/tools/"
cp "$TABLE" "$COPY/folders.tsv"
(cd "$SRC" && find . \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o \
   -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
   tar --null -T - -cf -) | tar -C "$COPY" -xf -
check() { bash "$COPY/tools/check-layers.sh" "$COPY" "$COPY/folders.tsv"; }

if ! out=$(check 2>&1); then
  echo "FAIL: the unchanged tree is refused:"; echo "$out"; exit 1
fi

failures=0
# file to plant into | the line planted
while IFS='|' read -r file planted; do
  path="$COPY/$file"
  mkdir -p "$(dirname "$path")"
  existed=0
  [ -e "$path" ] && existed=1 && cp "$path" "$path.orig"
  printf '%s\n' "$planted" >>"$path"
  if out=$(check 2>&1); then
    echo "FAIL: $file with $planted passed"; failures=$((failures + 1))
  elif ! grep -qF "$file" <<<"$out"; then
    echo "FAIL: $file with $planted refused without naming it: $out"; failures=$((failures + 1))
  else
    echo "ok: $file with $planted refused"
  fi
  if [ "$existed" -eq 1 ]; then mv "$path.orig" "$path"; else rm "$path"; fi
done <<'CASES'
platform/web/web_keys.cpp|#include "platform/sdl/sdl_keys.h"
platform/sdl/tests/screen_mark_test.cpp|#include "platform/web/web_keys.h"
platform/devices/console.cpp|#include "platform/headless/snapshots.h"
platform/text/utf8.cpp|#include "model/sampling.h"
platform/display/text_screen_image.h|#include "platform/pictures/png_writer.h"
platform/devices/console.cpp|#include "platform/trace/trace_log.h"
platform/text/language.cpp|#include "platform/devices/console.h"
platform/files/output_file.cpp|#include "platform/pictures/png_writer.h"
platform/web/web_backend.cpp|#include "platform/headless/snapshots.h"
app/web_main.cpp|#include "platform/sdl/sdl_backend.h"
app/headless_main.cpp|#include "platform/web/web_backend.h"
model/sampling.h|#include "platform/devices/console.h"
graph/plot_scale.cpp|#include "single_signal/single_signal_view.h"
single_signal/single_signal_view.cpp|#include "two_signal/two_signal_view.h"
dialogue/main_loop.cpp|#include "graph/tests/screen_recorder.h"
dialogue/main_loop.cpp|#include "platform/headless/snapshots.h"
fuzz/key_script_fuzz.cpp|#include "dialogue/main_loop.h"
bench/snapshot_bench.cpp|#include "platform/sdl/sdl_backend.h"
model/tests/sample_table_test.cpp|#include "graph/plot_scale.h"
tools/psf_to_cpp.cpp|#include "model/sampling.h"
newroom/anything.cpp|#include "model/sampling.h"
model/sampling.h|#include "sinusoid.h"
CASES

[ "$failures" -eq 0 ] && echo "every planted include was refused"
exit $((failures > 0))

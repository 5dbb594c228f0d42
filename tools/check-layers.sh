#!/usr/bin/env bash
# Checks that every include of the program's own headers runs downward.
# Every C++ file of the tree belongs to the folder (or file) of the table
# below with the longest matching path, and may include headers only from
# the places that entry names. A file in a tests/ folder may include what its
# folder may include, its folder itself, and the tests/ folders of those
# (shared test fixtures); nothing outside a tests/ folder, the benchmarks and
# the fuzz targets includes a test header. A file no entry covers, or a quoted include without a folder, is
# refused too, so a new folder must be placed in the table before it builds.
# Prints every include that looks up and exits 1 when there is one.
#
# Usage: tools/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd)

# The shared platform, one folder for each job; its folders use each other.
SHARED="platform/base platform/text platform/trace platform/devices platform/display platform/keys
        platform/compress platform/files platform/pictures platform/figures platform/reading"
# The program logic, top to bottom.
LOGIC="dialogue single_signal two_signal graph model"
BACKENDS="platform/headless platform/sdl platform/web platform/speech"

# path (folder or file): the places its includes may name
declare -A ALLOWED=(
  [model]="model"
  [graph]="graph model $SHARED"
  [single_signal]="single_signal graph model $SHARED"
  [two_signal]="two_signal graph model $SHARED"
  [dialogue]="$LOGIC $SHARED"
  # A backend uses the shared platform and itself, never another backend.
  [platform/headless]="platform/headless $SHARED"
  [platform/sdl]="platform/sdl $SHARED"
  [platform/web]="platform/web $SHARED"
  # The window's voice, beside the window's backend.
  [platform/speech]="platform/speech $SHARED"
  # Each program's main joins the logic to its own backend.
  [app]="app $LOGIC $SHARED $BACKENDS"
  [app/window_main.cpp]="$LOGIC $SHARED platform/sdl platform/speech"
  [app/headless_main.cpp]="$LOGIC $SHARED platform/headless"
  [app/web_main.cpp]="$LOGIC $SHARED platform/web"
  [bench]="bench $LOGIC $SHARED platform/headless"
  [fuzz]="fuzz model $SHARED"
  [tools]="tools $SHARED"
  # The catalogues' checks take the screens' texts where the dialogue places them
  # and measure them with the shared fonts and numbers.
  [po]="po $LOGIC $SHARED"
)
for group in $SHARED; do ALLOWED[$group]="$SHARED"; done

# The table entry a path belongs to, its longest prefix in the table, in
# $entry (no subshell: the check runs over every file of the tree).
entryOf() {
  local path=$1
  while :; do
    if [ -n "${ALLOWED[$path]+set}" ]; then
      entry=$path
      return 0
    fi
    [ "${path%/*}" = "$path" ] && return 1
    path=${path%/*}
  done
}

# Whether header (a path from the root) lies in place or below it.
inside() {
  [ "$1" = "$2" ] || [ "${1#"$2"/}" != "$1" ]
}

status=0
refuse() {
  echo "layers: $1" >&2
  status=1
}

# Each file's place in the table: its entry, whether it is a test, and
# whether it may use the test fixtures.
declare -A ENTRY OWNER IN_TESTS USES_FIXTURES
files=()
while IFS= read -r -d '' file; do
  rel=${file#"$ROOT"/}
  owner=$rel
  inTests=0
  usesFixtures=0
  case "$rel" in bench/* | fuzz/*) usesFixtures=1 ;; esac
  case "/$rel" in
    */tests/*)
      usesFixtures=1
      inTests=1
      owner=${rel%%/tests/*}
      [ "${rel#tests/}" != "$rel" ] && owner=.
      ;;
  esac
  if ! entryOf "$owner"; then
    refuse "$rel is in no layer (add its folder to tools/check-layers.sh)"
    continue
  fi
  ENTRY[$rel]=$entry
  OWNER[$rel]=$owner
  IN_TESTS[$rel]=$inTests
  USES_FIXTURES[$rel]=$usesFixtures
  files+=("$rel")
done < <(find "$ROOT" \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o \
              -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

# Every quoted include of those files, read in one pass: "file:line".
while IFS= read -r found; do
  rel=${found%%:*}
  line=${found#*:}
  places=${ALLOWED[${ENTRY[$rel]}]}
  header=${line#*\"}
  header=${header%%\"*}
  if [ "${header#*/}" = "$header" ]; then
    refuse "$rel includes \"$header\", which names no folder"
    continue
  fi
  isTestHeader=0
  case "/$header" in */tests/*) isTestHeader=1 ;; esac
  if [ "$isTestHeader" -eq 1 ] && [ "${USES_FIXTURES[$rel]}" -eq 0 ]; then
    refuse "$rel includes the test header $header"
    continue
  fi
  ok=0
  for place in $places; do
    inside "$header" "$place" && ok=1 && break
  done
  # A test may use its own folder (the code it tests) and its fixtures.
  [ "${IN_TESTS[$rel]}" -eq 1 ] && inside "$header" "${OWNER[$rel]}" && ok=1
  if [ "$ok" -eq 0 ]; then
    refuse "$rel includes $header, which is not below it"
  fi
done < <([ "${#files[@]}" -eq 0 ] ||
         (cd "$ROOT" && grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- "${files[@]}") ||
         true)

[ "$status" -eq 0 ] && echo "layers: every include looks downward"
exit "$status"

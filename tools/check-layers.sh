#!/usr/bin/env bash
# Checks that every include of the program's own headers follows the links
# of the build's table (TABLE: folders.tsv, written by the build at its
# configuration from each folder's CMakeLists.txt, see cmake/folders.cmake).
# Every C++ file of the tree belongs to the row of the table whose place (a
# folder, or a file) is the longest that holds it, and may include headers
# only from its own folder and from the folders of the libraries its row
# links, directly or through them. A file of a test program (a tests/
# folder), a benchmark or a fuzz target may also include the tests/ folders
# of those (shared test fixtures); nothing else includes a test header. A
# file no row holds, or a quoted include without a folder, is refused too,
# so a new folder must declare its library before it builds.
# Prints every include that does not follow a link and exits 1 when there is one.
#
# Usage: tools/check-layers.sh SOURCE_ROOT TABLE
set -euo pipefail
ROOT=$(cd "${1:?usage: check-layers.sh SOURCE_ROOT TABLE}" && pwd)
TABLE=${2:?usage: check-layers.sh SOURCE_ROOT TABLE}
[ -r "$TABLE" ] || { echo "layers: cannot read the table $TABLE" >&2; exit 2; }

declare -A LIB_DIR LIB_LINKS PLACE_ROW ROW_KIND ROW_LINKS
rows=0
while IFS=$'\t' read -r kind name place links; do
  [ -n "$kind" ] || continue
  rows=$((rows + 1))
  [ "$links" = "-" ] && links=""
  ROW_KIND[$name]=$kind
  ROW_LINKS[$name]=$links
  if [ "$kind" = library ]; then
    LIB_DIR[$name]=$place
    LIB_LINKS[$name]=$links
  fi
  [ "$place" = "-" ] && continue
  for p in $place; do PLACE_ROW[$p]=$name; done
done <"$TABLE"
[ "$rows" -gt 0 ] || { echo "layers: the table $TABLE is empty" >&2; exit 2; }

# The folders a row may include from: those of the libraries it links,
# directly or through them (computed once a row).
declare -A ROW_FOLDERS
foldersOf() {
  local name=$1
  [ -n "${ROW_FOLDERS[$name]+set}" ] && return 0
  local -A seen=()
  local todo=(${ROW_LINKS[$name]}) lib folders=""
  while [ "${#todo[@]}" -gt 0 ]; do
    lib=${todo[0]}
    todo=("${todo[@]:1}")
    [ -n "${seen[$lib]+set}" ] && continue
    seen[$lib]=1
    if [ -z "${LIB_DIR[$lib]+set}" ]; then
      echo "layers: $name links $lib, which the table does not hold" >&2
      status=1
      continue
    fi
    [ "${LIB_DIR[$lib]}" != "-" ] && folders+=" ${LIB_DIR[$lib]}"
    todo+=(${LIB_LINKS[$lib]})
  done
  ROW_FOLDERS[$name]=$folders
}

# The row a path belongs to, its longest place in the table, in $row (no
# subshell: the check runs over every file of the tree).
rowOf() {
  local path=$1
  while :; do
    if [ -n "${PLACE_ROW[$path]+set}" ]; then
      row=${PLACE_ROW[$path]}
      place=$path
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

# Each file's row, its own folder and whether it may use the test fixtures.
declare -A ROW OWN USES_FIXTURES
files=()
while IFS= read -r -d '' file; do
  rel=${file#"$ROOT"/}
  if ! rowOf "$rel"; then
    refuse "$rel is in no folder of the table (declare its folder's library in its CMakeLists.txt)"
    continue
  fi
  foldersOf "$row"
  ROW[$rel]=$row
  # A row of files (a program) owns the folder of each; a row of a tests/
  # folder also the folder it tests.
  own=$place
  [ "$place" = "$rel" ] && own=${rel%/*}
  case "/$own" in */tests) own="$own ${own%/tests}" ;; esac
  OWN[$rel]=$own
  usesFixtures=0
  case "${ROW_KIND[$row]}:/$rel" in tests:* | *:/bench/* | *:/fuzz/*) usesFixtures=1 ;; esac
  USES_FIXTURES[$rel]=$usesFixtures
  files+=("$rel")
done < <(find "$ROOT" \( -name '.git' -o -name 'build*' -o -name node_modules \) -prune -o \
              -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

# Every quoted include of those files, read in one pass: "file:line".
while IFS= read -r found; do
  rel=${found%%:*}
  line=${found#*:}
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
  for place in ${OWN[$rel]} ${ROW_FOLDERS[${ROW[$rel]}]}; do
    if inside "$header" "$place"; then
      ok=1
      break
    fi
  done
  if [ "$ok" -eq 0 ]; then
    refuse "$rel includes $header, which ${ROW[$rel]} does not link"
  fi
done < <([ "${#files[@]}" -eq 0 ] ||
         (cd "$ROOT" && grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- "${files[@]}") ||
         true)

[ "$status" -eq 0 ] && echo "layers: every include follows a link of the table"
exit "$status"

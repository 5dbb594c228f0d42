#!/usr/bin/env bash
# Checks that the layers include only downward: each folder's sources (its
# tests aside) include the program's headers only from the folders allowed
# below. The backends in platform/*/ are reached by nothing in these folders.
# Prints every include that looks up and exits 1 when there is one.
#
# Usage: tools/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd)

# folder: the folders its includes may name
declare -A ALLOWED=(
  [model]="model"
  [platform]="platform"
  [graph1]="graph1 model platform"
  [graph2]="graph2 graph1 model platform"
  [dialogue]="dialogue graph1 graph2 model platform"
)

status=0
for layer in "${!ALLOWED[@]}"; do
  for file in "$ROOT/$layer"/*.h "$ROOT/$layer"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      header=${line#*\"}
      header=${header%%\"*}
      folder=${header%%/*}
      ok=0
      for allowed in ${ALLOWED[$layer]}; do
        [ "$folder" = "$allowed" ] && ok=1
      done
      # platform/NAME.h is shared; platform/sdl/..., platform/headless/... are backends.
      [ "$folder" = platform ] && [ "${header#platform/*/}" != "$header" ] && ok=0
      if [ "$ok" -eq 0 ]; then
        echo "layers: ${file#"$ROOT"/} includes $header, which is not below it" >&2
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done
done
[ "$status" -eq 0 ] && echo "layers: every include looks downward"
exit "$status"

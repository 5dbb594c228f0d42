#!/usr/bin/env bash
# The kept limits file is the one the build makes from the program's own
# measures. Usage: limits_kept.sh KEPT MADE
set -euo pipefail
if ! diff -u "$1" "$2"; then
  echo "po/limits.tsv is not what the build measures: copy $2 over it"
  exit 1
fi

#!/usr/bin/env bash
# The page's catalogues: each language's catalogue, less the texts only the
# window and the runner show, compiled by msgfmt into OUT_DIR/LL.mo, which
# the page's module then carries in its own memory (web/embed_bytes.py).
# Usage: page_catalogues.sh PO_DIR OUT_DIR LANG...
set -euo pipefail
po_dir=$1 out=$2
shift 2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in "$@"; do
  msggrep -v -N 'platform/sdl/*' -N 'platform/headless/*' -N 'platform/pictures/*' -N 'app/*' \
    -N 'platform/keys/*' -N 'platform/speech/*' -o "$work/$lang.po" "$po_dir/$lang.po"
  msgfmt --check --no-hash -o "$out/$lang.mo" "$work/$lang.po"
  msgcat --no-wrap "$po_dir/$lang.po" | grep '^msgctxt "language name"$' >/dev/null ||
    { echo "$lang.po: no translation of the language name" >&2; exit 1; }
done

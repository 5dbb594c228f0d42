#!/usr/bin/env bash
# The page's catalogues: each language's catalogue, less the texts only the
# window and the runner show, compiled by msgfmt into OUT_DIR/LL.mo, and
# OUT_DIR/languages, a line for each ("LL name", the name in itself: its
# message of context "language name"), which the page's module then
# carries in its own memory (web/embed_bytes.py).
# Usage: page_catalogues.sh PO_DIR OUT_DIR LANG...
set -euo pipefail
po_dir=$1 out=$2
shift 2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$out/languages"
for lang in "$@"; do
  msggrep -v -N 'platform/sdl/*' -N 'platform/headless/*' -N 'platform/pictures/*' -N 'app/*' \
    -N 'platform/keys/*' -N 'platform/speech/*' -o "$work/$lang.po" "$po_dir/$lang.po"
  msgfmt --check --no-hash -o "$out/$lang.mo" "$work/$lang.po"
  name=$(msgcat --no-wrap "$po_dir/$lang.po" | awk '
    /^msgctxt "language name"$/ { context = 1; next }
    context && /^msgstr / { sub(/^msgstr "/, ""); sub(/"$/, ""); print; context = 0 }')
  [ -n "$name" ] || { echo "$lang.po: no translation of the language name" >&2; exit 1; }
  echo "$lang $name" >>"$out/languages"
done

#!/usr/bin/env bash
# The page's catalogues as one script: each language's catalogue, less the
# texts only the window and the runner show, compiled by msgfmt, all of them
# gzipped together and written as base64 into Module.ondavivaCatalogues,
# which the page unpacks into its file system where the program looks; with
# each language's own name (its message of context "language name"), for the
# page's language menu.
# Usage: page_catalogues.sh PO_DIR LOCALE_DIR OUT_JS LANG...
set -euo pipefail
po_dir=$1 locale_dir=$2 out=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=() names=() titles=()
for lang in "$@"; do
  msggrep -v -N 'platform/sdl/*' -N 'platform/headless/*' -N 'platform/pictures/*' -N 'app/*' \
    -N 'platform/keys/*' -N 'platform/speech/*' -o "$work/$lang.po" "$po_dir/$lang.po"
  msgfmt --check --no-hash -o "$work/$lang.mo" "$work/$lang.po"
  cat "$work/$lang.mo" >>"$work/all"
  sizes+=("$(stat -c %s "$work/$lang.mo")")
  names+=("'$lang'")
  title=$(msgcat --no-wrap "$po_dir/$lang.po" | awk '
    /^msgctxt "language name"$/ { context = 1; next }
    context && /^msgstr / { sub(/^msgstr "/, ""); sub(/"$/, ""); print; context = 0 }')
  [ -n "$title" ] || { echo "$lang.po: no translation of the language name" >&2; exit 1; }
  titles+=("'${title//\'/\\\'}'")
done
gzip -9 -n -c "$work/all" >"$work/all.gz"
{
  echo "// Made by web/page_catalogues.sh from po/: do not edit."
  echo "Module.ondavivaCatalogues = {"
  echo "  folder: '$locale_dir',"
  echo "  languages: [$(IFS=,; echo "${names[*]}")],"
  echo "  names: [$(IFS=,; echo "${titles[*]}")],"
  echo "  sizes: [$(IFS=,; echo "${sizes[*]}")],"
  echo "  gzip: '$(base64 -w0 "$work/all.gz")',"
  echo "};"
} >"$out.tmp"
mv "$out.tmp" "$out"

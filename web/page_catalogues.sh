#!/usr/bin/env bash
# The page's catalogues: each language's catalogue, less the texts only the
# window and the runner show, compiled by msgfmt into OUT_DIR/LL.mo, and
# OUT_DIR/languages, a line for each ("LL name", the name in itself: its
# message of context "language name"), which the page's module then
# carries in its own memory (web/embed_bytes.py).
#
# A message is kept when one of its places is the page's: a file of the
# page's program, a folder of a library it links (directly or through
# another, as the build's table of folders says), or the page's own folder
# (its shell). So what only the runner's, the window's or the file writer's
# code says never weighs on the page.
#
# Usage: page_catalogues.sh PO_DIR OUT_DIR TABLE PROGRAM PAGE_FOLDER LANG...
#   TABLE: the build's folders.tsv; PROGRAM: the page's row in it
set -euo pipefail
po_dir=$1 out=$2 table=$3 program=$4 page_folder=$5
shift 5
# The page's rows: its program and every library it links, directly or not.
rows=$(awk -F'\t' -v program="$program" '
  { links[$2] = $4; known[$2] = 1 }
  END {
    if (!(program in known)) { print "page_catalogues.sh: no row " program " in " FILENAME > "/dev/stderr"; exit 1 }
    queue[1] = program; seen[program] = 1; head = 1; tail = 1
    while (head <= tail) {
      name = queue[head++]; print name
      n = split(links[name] == "-" ? "" : links[name], linked, " ")
      for (i = 1; i <= n; i++)
        if (!(linked[i] in seen)) { seen[linked[i]] = 1; queue[++tail] = linked[i] }
    }
  }' "$table")
# Each file the catalogues name belongs to the row with the longest place
# that holds it (a program's own file, or a folder of a library or tests),
# as the layer check places it; the page's folder is the page's.
page_files() {
  awk -F'\t' -v rows="$rows" -v own="$page_folder" '
    BEGIN { n = split(rows, names, "\n"); for (i = 1; i <= n; i++) pages[names[i]] = 1 }
    FNR == NR {
      n = split($3 == "-" ? "" : $3, places, " ")
      for (i = 1; i <= n; i++) { place[++count] = places[i]; row[count] = $2; folder[count] = ($1 != "program") }
      next
    }
    /^#: / {
      for (f = 2; f <= NF; f++) {
        file = $f; sub(/:[0-9]+$/, "", file)
        if (file in done) continue
        done[file] = 1
        best = ""; length_ = -1
        for (i = 1; i <= count; i++) {
          p = place[i]
          if ((folder[i] && index(file, p "/") == 1) || (!folder[i] && file == p))
            if (length(p) > length_) { best = row[i]; length_ = length(p) }
        }
        if (index(file, own "/") == 1 || (best in pages)) print file
      }
    }' FS='\t' "$table" FS=' ' "$@"
}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$out/languages"
for lang in "$@"; do
  selection=()
  while IFS= read -r file; do selection+=(-N "$file"); done < <(page_files "$po_dir/$lang.po")
  msggrep "${selection[@]}" -o "$work/$lang.po" "$po_dir/$lang.po"
  msgfmt --check --no-hash -o "$out/$lang.mo" "$work/$lang.po"
  name=$(msgcat --no-wrap "$po_dir/$lang.po" | awk '
    /^msgctxt "language name"$/ { context = 1; next }
    context && /^msgstr / { sub(/^msgstr "/, ""); sub(/"$/, ""); print; context = 0 }')
  [ -n "$name" ] || { echo "$lang.po: no translation of the language name" >&2; exit 1; }
  echo "$lang $name" >>"$out/languages"
done

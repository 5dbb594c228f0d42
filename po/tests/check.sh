#!/usr/bin/env bash
# Every catalogue passes msgfmt --check and is complete: no untranslated and
# no fuzzy message; every text the code hands to the catalogues is in the
# template. Usage: check.sh PO_DIR TABLE (TABLE: the build's folders.tsv,
# whose rows name the code: each library's folder, each program's files)
set -euo pipefail
dir=$1
table=$2
status=0
# Italian is the screens' own language: its catalogue (the command lines'
# messages) is checked beside the translations of LINGUAS.
for lang in it $(grep -v '^#' "$dir/LINGUAS"); do
  if [ ! -f "$dir/$lang.po" ]; then echo "LINGUAS names $lang, but $lang.po is not there"; status=1; continue; fi
  if ! report=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$dir/$lang.po" 2>&1); then
    echo "$lang.po: msgfmt --check failed:"; echo "$report"; status=1; continue
  fi
  summary=$(echo "$report" | tail -n 1)
  echo "$lang.po: $summary"
  case "$summary" in
    *untranslated*|*fuzzy*) echo "$lang.po is not complete"; status=1 ;;
  esac
  # Every message of the template is in the catalogue, and nothing else.
  if ! diff <(msgcat --no-wrap -s "$dir/ondaviva.pot" | grep '^msgid ' ) \
            <(msgcat --no-wrap -s "$dir/$lang.po" | grep '^msgid ') >/dev/null; then
    echo "$lang.po does not hold exactly the messages of ondaviva.pot"; status=1
  fi
done
# Every text the program's code hands to tr(), trf(), trCp437(), trPluralWithContext() or
# trWithContext() is a
# message of the template (texts kept in tables are checked where they are
# shown, by the catalogue fit test).
root=$(cd "$dir/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The code: the folders of the libraries and the files of the programs of
# the table, less the tests.
awk -F'\t' '$1 != "tests" && $3 != "-" { n = split($3, places, " "); for (i = 1; i <= n; i++) print places[i] }' \
  "$table" >"$work/places"
(cd "$root" && while IFS= read -r place; do
   if [ -d "$place" ]; then find "$place" \( -name '*.cpp' -o -name '*.h' \); else echo "$place"; fi
 done <"$work/places" | grep -v '/tests/' | sort -u) >"$work/sources"
(cd "$root" && xgettext --from-code=UTF-8 -k -ktr -ktrf -ktrCp437 -ktrWithContext:1c,2 -ktrPluralWithContext:1c,2,3 -f "$work/sources" -o "$work/code.pot")
if [ -s "$work/code.pot" ]; then
  msgcomm --unique "$work/code.pot" "$dir/ondaviva.pot" -o "$work/unique.pot"
  if [ -s "$work/unique.pot" ]; then
    msgcomm --more-than=1 "$work/unique.pot" "$work/code.pot" -o "$work/missing.pot"
    if [ -s "$work/missing.pot" ]; then
      echo "texts of the code missing from ondaviva.pot:"; grep '^msgid' "$work/missing.pot"; status=1
    fi
  fi
fi
exit $status

#!/usr/bin/env bash
# Every catalogue passes msgfmt --check and is complete: no untranslated and
# no fuzzy message. Usage: check.sh PO_DIR
set -euo pipefail
dir=$1
status=0
for lang in $(cat "$dir/LINGUAS"); do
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
exit $status

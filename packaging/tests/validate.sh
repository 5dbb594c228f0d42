#!/usr/bin/env bash
# Checks one of the files the package installs with the validator made for it.
#   validate.sh desktop FILE.desktop   desktop-file-validate: no error, no warning
#   validate.sh metainfo FILE.xml      appstreamcli validate --pedantic --no-net
#   validate.sh man PAGE.1 [PROGRAM]   man -l renders the page without a warning;
#                                      every option PROGRAM --help names has an
#                                      entry of its own in the page
set -euo pipefail
kind=$1
file=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $kind in
desktop)
    # Errors, warnings and hints are all faults (one main category only).
    out=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate: $out"
    if grep -E ': (error|warning|hint): ' <<<"$out"; then fail "desktop-file-validate complains"; fi
    ;;
metainfo)
    appstreamcli validate --pedantic --no-net "$file" || fail "appstreamcli rejects $file"
    ;;
man)
    text=$(mktemp)
    trap 'rm -f "$text"' EXIT
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -E UTF-8 -l "$file" 2>&1 >"$text")
    [ -z "$warnings" ] || fail "man -l $file warns: $warnings"
    grep -q '^NAME' "$text" || fail "man -l $file rendered no NAME section"
    if [ $# -ge 3 ]; then
        options=$("$3" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
        [ -n "$options" ] || fail "$3 --help names no option"
        for option in $options; do
            grep -qE -- "^ +$option( |$)" "$text" || fail "$file has no entry for $option"
        done
    fi
    ;;
*)
    fail "unknown kind $kind"
    ;;
esac
echo PASS

#!/usr/bin/env bash
# The window carries the program's icon: the window system is given the
# 48 px rendering of the icon's drawing, pixel for pixel.
# Usage: window_icon.sh PROGRAM ICON-48.png
PROGRAM=$1
ICON=$2
. "$(dirname "$0")/../../app/tests/window/common.bash"

start_xvfb
start_program "$PROGRAM"

# _NET_WM_ICON: width, height, then one ARGB number a pixel.
given=$(xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | sed -e 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n')
[ -n "$given" ] || fail "the window has no icon"
convert "$ICON" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk 'BEGIN { print 48; print 48 } { printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }' >"$WORK/expected"
printf '%s\n' "$given" >"$WORK/given"
cmp -s "$WORK/given" "$WORK/expected" ||
    fail "the window's icon is not the program's ($(head -n2 "$WORK/given" | paste -sd x) given, $(diff "$WORK/given" "$WORK/expected" | grep -c '^<') values differ)"
echo "PASS"

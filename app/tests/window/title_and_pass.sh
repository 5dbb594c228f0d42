# A whole pass typed into the real window: the title screen shows what the
# headless runner renders, the keys of the entry and the graph screen arrive,
# and the answer N ends the program with exit code 0.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

# The text screen stands centred in the 640x480 window: 40 rows of black above.
TOP=40
RED=aa0000
BLUE=0000aa
WHITE=ffffff

start_xvfb
start_program "$PROGRAM"

# Column 80 of the header row is red, the body is blue.
wait_for_pixel 636 $((TOP + 8)) $RED
[ "$(pixel "$WORK/shot.png" 636 $((TOP + 16 * 14 + 8)))" = $BLUE ] || fail "the body is not blue"
[ "$(pixel "$WORK/shot.png" 5 5)" = 000000 ] || fail "the band above the text screen is not black"
# The title ONDAVIVA (row 3, columns 20-27) is white on blue.
title_colours=$(convert "$WORK/shot.png" -crop 64x16+152+$((TOP + 32)) +repage -unique-colors txt: | tr 'A-F' 'a-f')
grep -q "#$WHITE" <<<"$title_colours" || fail "the title is not white"
grep -q "#$BLUE" <<<"$title_colours" || fail "the title's background is not blue"

# The same screen from the headless runner, pixel for pixel. The cursor's
# cell is left out: it blinks in the window.
printf '<Snap>' >"$WORK/keys"
"$HEADLESS" --keys "$WORK/keys" --snap "$WORK/snap" >/dev/null 2>&1
expect_text_screen_like_runner "$WORK/shot.png" "$WORK/snap" "the window's title screen"

# The cursor blinks while the program waits: over a second its underline
# (the bottom rows of its cell) is seen both lit and dark.
read -r _ cx cy < <(grep '^cursor ' "$WORK/snap/001.txt")
underline_x=$(((cx - 1) * 8 + 3))
underline_y=$((TOP + (cy - 1) * 16 + 14))
seen=
for _ in $(seq 12); do
    screenshot "$WORK/blink.png"
    seen="$seen $(pixel "$WORK/blink.png" $underline_x $underline_y)"
    sleep 0.09
done
[ "$(tr ' ' '\n' <<<"$seen" | sort -u | grep -c .)" = 2 ] || fail "the cursor does not blink (seen:$seen)"

# The entry, then the graph screen: graphics mode fills the whole window
# with the surface, which must be the runner's picture of the same moment.
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 $((TOP + 8)) $RED
printf '1\n10\n314.16\n30\n<Snap>' >"$WORK/graph-keys"
"$HEADLESS" --keys "$WORK/graph-keys" --snap "$WORK/graph-snap" >/dev/null 2>&1
wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the window's graph screen"

type_keys Escape
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
echo "PASS"

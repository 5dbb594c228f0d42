# A comma typed in a number: without --accept-comma the window refuses it and
# asks again, as the runner does; with it the comma is the decimal point and
# the graph screen is the one of 10.5 and 314.16, pixel for pixel.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

TOP=40
RED=aa0000
COMMA_KEYS=(1 Return 1 0 comma 5 Return)

start_xvfb
printf '1\n10,5\n<Snap>' >"$WORK/refused-keys"
"$HEADLESS" --keys "$WORK/refused-keys" --snap "$WORK/refused-snap" >/dev/null 2>&1
printf '1\n10.5\n314.16\n30\n<Snap>' >"$WORK/graph-keys"
"$HEADLESS" --keys "$WORK/graph-keys" --snap "$WORK/graph-snap" >/dev/null 2>&1

# Off (the default): the peak 10,5 is refused and its question asked again.
start_program "$PROGRAM"
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys "${COMMA_KEYS[@]}"
for attempt in $(seq 50); do
    screenshot "$WORK/shot.png"
    (expect_text_screen_like_runner "$WORK/shot.png" "$WORK/refused-snap" "the refused comma") 2>/dev/null && break
    [ "$attempt" = 50 ] && expect_text_screen_like_runner "$WORK/shot.png" "$WORK/refused-snap" "the refused comma"
    sleep 0.2
done
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

# On: the same keys, then 314,16 and 30, draw the pointed numbers' graph.
start_program "$PROGRAM" --accept-comma
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys "${COMMA_KEYS[@]}" 3 1 4 comma 1 6 Return 3 0 Return
wait_for_change 636 $((TOP + 8)) $RED
wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the graph screen of the comma's numbers"
type_keys Escape
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
echo "PASS"

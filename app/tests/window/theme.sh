# ondaviva --theme print shows every screen in the print colours, the same
# pixels as the runner's snapshot in that theme: the title bar light red
# (fcecec) instead of red, the graph screen on white.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

TOP=40
start_xvfb
printf '1\n10\n314.16\n30\n<Snap>' >"$WORK/graph-keys"
"$HEADLESS" --theme print --keys "$WORK/graph-keys" --snap "$WORK/graph-snap" >/dev/null 2>&1

start_program "$PROGRAM" --theme print
wait_for_pixel 636 $((TOP + 8)) fcecec
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 $((TOP + 8)) fcecec
wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the graph screen in the print theme"
[ "$(pixel "$WORK/graph.png" 2 2)" = ffffff ] || fail "the graph screen's background is #$(pixel "$WORK/graph.png" 2 2), not white"
type_keys Escape
wait_for_pixel 636 $((TOP + 8)) fcecec
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
echo "PASS"

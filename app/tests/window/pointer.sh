# A click on the time panel walks the cross cursor to the sample nearest to
# it, and a drag walks along with the pointer (beside the panel, to the
# nearest end of the curve): the program gets the Right and Left presses
# that lead there, so the screen is the runner's after as many presses. A
# click elsewhere does nothing. In full screen between whole-number scales
# the click lands on the same sample.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

PASS='1\n10\n314.16\n30\n'
sample_columns "$HEADLESS"

# runner_after N OUT: the runner's graph screen after N Right presses.
runner_after() {
    local presses=
    [ "$1" -gt 0 ] && presses="<Right*$1>"
    rm -rf "$WORK/after"
    printf "$PASS$presses<Snap>" >"$WORK/after-keys"
    "$HEADLESS" --keys "$WORK/after-keys" --snap "$WORK/after" >/dev/null 2>&1
    [ -f "$WORK/after/001.png" ] || fail "the runner wrote no snapshot after $1 presses"
    cp "$WORK/after/001.png" "$2"
}

start_xvfb 1366x768
# F12 saves the picture on show here.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$HOME/Pictures" "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
start_window_manager
start_program "$PROGRAM"
wait_for_size 640x480
type_keys "${PASS_KEYS[@]}"
runner_after 0 "$WORK/at0.png"
wait_for_graph_like_runner "$WORK/at0.png" "the graph screen"

Y=142  # a row of the time panel (rows 25 to 260)
# A click on a sample's column.
xdotool mousemove --window "$WINDOW" "${COLUMNS[37]}" "$Y" click 1
runner_after 37 "$WORK/at37.png"
wait_for_graph_like_runner "$WORK/at37.png" "the graph after a click on sample 37"

# A click off the panel (the Gauss plane) leaves the cursor where it is.
xdotool mousemove --window "$WINDOW" 100 400 click 1
sleep 0.5
wait_for_graph_like_runner "$WORK/at37.png" "the graph after a click off the panel"

# A drag along the panel, out of it and back, let go on sample 120.
xdotool mousemove --window "$WINDOW" "${COLUMNS[37]}" "$Y" mousedown 1 \
    mousemove --window "$WINDOW" "${COLUMNS[150]}" 60 sleep 0.3 \
    mousemove --window "$WINDOW" "${COLUMNS[180]}" 400 sleep 0.3 \
    mousemove --window "$WINDOW" "${COLUMNS[120]}" "$Y" mouseup 1
runner_after 120 "$WORK/at120.png"
wait_for_graph_like_runner "$WORK/at120.png" "the graph after a drag to sample 120"

# Dragged beside the panel on the left: the first sample.
xdotool mousemove --window "$WINDOW" "${COLUMNS[120]}" "$Y" mousedown 1 \
    mousemove --window "$WINDOW" 20 "$Y" sleep 0.5 mouseup 1
wait_for_graph_like_runner "$WORK/at0.png" "the graph after a drag off the panel's left"

# Full screen, the picture 1024x768 from column 171: the screen pixel whose
# centre lies in column C of the picture is the first at or after 1.6 C - 0.5.
type_keys F11
wait_for_size 1366x768
runner_after 150 "$WORK/at150.png"
x=$(awk -v c="${COLUMNS[150]}" 'BEGIN { d = c * 1.6 - 0.5; i = int(d); if (i < d) i++; print 171 + i }')
xdotool mousemove --window "$WINDOW" "$x" $((Y * 16 / 10)) click 1
scaled_like_window "$WORK/at150.png" 1366 768 "$WORK/expected.png"
wait_for_screen_like "$WORK/expected.png" "the full screen graph after a click on sample 150"
# The picture the window saves is the runner's, pixel for pixel.
type_keys F12
# The title names the picture once it is written.
SAVED=
for _ in $(seq 50); do
    title=$(xdotool getwindowname "$WINDOW")
    [ "${title#ondaviva - saved }" != "$title" ] && SAVED=${title#ondaviva - saved } && break
    sleep 0.1
done
[ -f "$SAVED" ] || fail "F12 saved no picture (the title: $title)"
differing=$(compare -metric AE "$SAVED" "$WORK/at150.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the picture saved after a click on sample 150 differs from the runner's in $differing pixels"

type_keys Escape
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
echo "PASS"

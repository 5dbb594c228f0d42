# Keys typed into the real window arrive as the PC delivers them: a Ctrl
# letter as its control code (Ctrl+A empties the line) without also arriving
# as text, accented characters from the keyboard layout as their CP437 codes,
# characters CP437 lacks not at all. The window must then show what the
# runner shows after the same keys. Ctrl+C, Ctrl+Pause, a request to quit and
# closing the window end the run as Ctrl-Break: exit code 255.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

TOP=40
start_xvfb

start_program "$PROGRAM"
wait_for_pixel 636 $((TOP + 8)) aa0000
# Question 1: "12", emptied by Ctrl+A, then "1". Question 2: è, °, the euro
# sign (no CP437 code), α, [ and "x", taken back by Backspace. (The keyboard
# layout gives the characters it lacks keys for to spare keys, as typing with
# a layout of the user's choice would.)
type_keys 1 2 ctrl+a 1 Return
type_keys egrave degree EuroSign Greek_alpha bracketleft x BackSpace
sleep 0.5
screenshot "$WORK/keys.png"
printf '12<Ctrl-A>1\n\xc3\xa8\xc2\xb0\xce\xb1[x<Backspace><Snap>' >"$WORK/keys"
"$HEADLESS" --keys "$WORK/keys" --snap "$WORK/snap" >/dev/null 2>&1
expect_text_screen_like_runner "$WORK/keys.png" "$WORK/snap" "after the typed keys the window"
type_keys ctrl+c
wait_program
[ "$EXIT_CODE" = 255 ] || fail "exit code $EXIT_CODE after Ctrl+C"

start_program "$PROGRAM"
wait_for_pixel 636 $((TOP + 8)) aa0000
type_keys ctrl+Pause
wait_program
[ "$EXIT_CODE" = 255 ] || fail "exit code $EXIT_CODE after Ctrl+Pause"

# On the graph screen, in the middle of the beep's wait.
start_program "$PROGRAM"
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 $((TOP + 8)) aa0000
type_keys Up
kill -TERM "$PROGRAM_PID"
wait_program
[ "$EXIT_CODE" = 255 ] || fail "exit code $EXIT_CODE after a request to quit"

# Closing the window as a window manager asks for it (needs Python for the
# X message; without it the request to quit above stands for it).
if command -v python3 >/dev/null; then
    start_program "$PROGRAM"
    wait_for_pixel 636 $((TOP + 8)) aa0000
    python3 "$(dirname "$0")/close_window.py" "$WINDOW" || fail "could not ask the window to close"
    wait_program
    [ "$EXIT_CODE" = 255 ] || fail "exit code $EXIT_CODE after closing the window"
fi
echo "PASS"

# A held arrow key moves the cross cursor at the keyboard's repeat rate and
# stops as soon as it is released: repeats that come faster than the program
# follows do not pile up. The keyboard here repeats every 2 ms, far faster
# than the screen's redraw after each move.
PROGRAM=$1
. "$(dirname "$0")/common.bash"

start_xvfb 1024x768 -ardelay 100 -arinterval 2
start_program "$PROGRAM"
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 48 aa0000
sleep 0.5
screenshot "$WORK/before.png"
xdotool keydown Right
sleep 0.6
xdotool keyup Right
sleep 0.15
screenshot "$WORK/released.png"
sleep 1
screenshot "$WORK/later.png"
moved=$(compare -metric AE "$WORK/before.png" "$WORK/released.png" null: 2>&1)
[ "$moved" != 0 ] || fail "the held key did not move the cursor"
after=$(compare -metric AE "$WORK/released.png" "$WORK/later.png" null: 2>&1)
[ "$after" = 0 ] || fail "the cursor went on moving after the key was released ($after pixels changed)"
type_keys Escape
wait_for_pixel 636 48 aa0000
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"

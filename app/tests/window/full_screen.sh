# F11 and Alt+Enter switch the window to the desktop's full screen and back
# (under a window manager, which grants full screen); neither key reaches the
# program, whose pass then goes on as the runner shows it. In full screen the
# picture fills the screen: on the usual projector and laptop screens between
# whole-number scales, sharply, centred on black. With --whole-scale it keeps
# the largest whole-number scale, centred on black.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

TOP=40  # the text screen stands 40 rows down in the 640x480 picture
printf '<Snap>' >"$WORK/keys"
"$HEADLESS" --keys "$WORK/keys" --snap "$WORK/snap" >/dev/null 2>&1
printf '1\n10\n314.16\n30\n<Snap>' >"$WORK/graph-keys"
"$HEADLESS" --keys "$WORK/graph-keys" --snap "$WORK/graph-snap" >/dev/null 2>&1
[ -f "$WORK/graph-snap/001.png" ] || fail "the runner wrote no snapshot of the graph screen"

# The pass typed in full screen on each screen: the graph screen fills it.
# The window opens at the largest whole-number scale that leaves a tenth of
# the screen free.
for case in "1024x768 1" "1366x768 1" "1920x1080 2"; do
    read -r size scale <<<"$case"
    start_xvfb "$size"
    start_window_manager
    start_program "$PROGRAM"
    wait_for_size $((640 * scale))x$((480 * scale))
    wait_for_pixel $((636 * scale)) $(((TOP + 8) * scale)) aa0000
    type_keys F11
    wait_for_size "$size"
    type_keys "${PASS_KEYS[@]}"
    scaled_like_window "$WORK/graph-snap/001.png" "${size%x*}" "${size#*x}" "$WORK/expected.png"
    wait_for_screen_like "$WORK/expected.png" "the full screen graph at $size"
    # Back in the window, at its whole-number scale again.
    type_keys alt+Return
    wait_for_size $((640 * scale))x$((480 * scale))
    wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the graph after full screen at $size" \
        -sample $((100 / scale))%
    type_keys Escape
    type_keys n Return
    wait_program
    [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N at $size"
    stop_display
done

# --whole-scale: 1400x1050 holds the picture twice as large, 1280x960, 60 and
# 45 pixels in.
start_xvfb 1400x1050
start_window_manager
start_program "$PROGRAM" --whole-scale
wait_for_size 640x480
wait_for_pixel 636 $((TOP + 8)) aa0000

# expect_full_screen: the screenshot is the title screen at scale 2, centred,
# with black around it.
expect_full_screen() {
    local header=
    for _ in $(seq 25); do
        screenshot "$WORK/full.png"
        if [ "$(identify -format '%wx%h' "$WORK/full.png")" = 1400x1050 ]; then
            header=$(pixel "$WORK/full.png" $((60 + 636 * 2)) $((45 + (TOP + 8) * 2)))
            [ "$header" = aa0000 ] && break
        fi
        sleep 0.2
    done
    [ "$header" = aa0000 ] || fail "the full screen does not show the title screen at scale 2"
    convert "$WORK/full.png" -crop 1280x960+60+45 +repage -sample 50% "$WORK/half.png"
    # The cursor blinks: the comparison leaves its cell out.
    expect_text_screen_like_runner "$WORK/half.png" "$WORK/snap" "the full screen title screen"
    for at in "59 500" "700 44" "1341 500" "700 1006"; do
        [ "$(pixel "$WORK/full.png" $at)" = 000000 ] || fail "not black around the picture at $at"
    done
}

# In with one key, out with the other, then the other way round.
for keys in "F11 alt+Return" "alt+Return F11"; do
    read -r into out <<<"$keys"
    type_keys "$into"
    wait_for_size 1400x1050
    expect_full_screen
    type_keys "$out"
    wait_for_size 640x480
done
screenshot "$WORK/shot.png"
expect_text_screen_like_runner "$WORK/shot.png" "$WORK/snap" "the title screen after full screen"

# The pass, typed in full screen: the graph screen fills it at scale 2.
type_keys F11
wait_for_size 1400x1050
type_keys "${PASS_KEYS[@]}"
wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the full screen graph" \
    -crop 1280x960+60+45 +repage -sample 50%
type_keys Escape
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
echo "PASS"

# A resized window shows the 640x480 picture at the largest size that fits,
# centred between black bars: at whole-number scales every pixel a sharp
# square, in between scaled sharply. With --whole-scale it keeps to the
# largest whole number that fits.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

# A screen large enough that the biggest window stays wholly on it (a
# screenshot shows only what is on the screen).
start_xvfb 2400x1800
start_program "$PROGRAM" --whole-scale
xdotool windowmove "$WINDOW" 0 0
xdotool windowsize "$WINDOW" 640 480
wait_for_pixel 636 48 aa0000
[ "$(identify -format '%wx%h' "$WORK/shot.png")" = 640x480 ] || fail "the window is not 640x480"

# The cursor blinks: its cell (the text screen stands 40 rows down) is left
# out of every comparison.
printf '<Snap>' >"$WORK/keys"
"$HEADLESS" --keys "$WORK/keys" --snap "$WORK/snap" >/dev/null 2>&1
read -r _ cx cy < <(grep '^cursor ' "$WORK/snap/001.txt")
x0=$(((cx - 1) * 8))
y0=$(((cy - 1) * 16 + 40))
mask() { # mask FILE SCALE OUT
    convert "$1" -fill black -draw "rectangle $((x0 * $2)),$((y0 * $2)) $(((x0 + 8) * $2 - 1)),$(((y0 + 16) * $2 - 1))" \
        -alpha off -type TrueColor png24:"$3"
}
mask "$WORK/shot.png" 1 "$WORK/base.png"

# width height scale
for size in "1300 1000 2" "900 700 1" "1920 1440 3"; do
    read -r w h s <<<"$size"
    xdotool windowsize "$WINDOW" "$w" "$h"
    left=$(((w - 640 * s) / 2))
    top=$(((h - 480 * s) / 2))
    ok=
    for _ in $(seq 25); do
        sleep 0.2
        screenshot "$WORK/big.png"
        [ "$(identify -format '%wx%h' "$WORK/big.png")" = "${w}x${h}" ] || continue
        convert "$WORK/big.png" -crop $((640 * s))x$((480 * s))+$left+$top +repage "$WORK/picture.png"
        mask "$WORK/picture.png" "$s" "$WORK/picture-masked.png"
        convert "$WORK/base.png" -sample $((100 * s))% "$WORK/expected.png"
        differing=$(compare -metric AE "$WORK/picture-masked.png" "$WORK/expected.png" null: 2>&1)
        [ "$differing" = 0 ] && ok=1 && break
    done
    [ -n "$ok" ] || fail "at ${w}x${h} the picture is not the 640x480 one scaled $s times ($differing pixels differ)"
    # The bars around it are black (left and top, where there are bars).
    [ "$left" -gt 0 ] && { [ "$(pixel "$WORK/big.png" $((left - 1)) $((h / 2)))" = 000000 ] || fail "left bar at ${w}x${h}"; }
    [ "$top" -gt 0 ] && { [ "$(pixel "$WORK/big.png" $((w / 2)) $((top - 1)))" = 000000 ] || fail "top bar at ${w}x${h}"; }
done
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

# Without the option, on the graph screen (it has no blinking cursor).
start_program "$PROGRAM"
xdotool windowmove "$WINDOW" 0 0
xdotool windowsize "$WINDOW" 640 480
wait_for_size 640x480
type_keys "${PASS_KEYS[@]}"
printf '1\n10\n314.16\n30\n<Snap>' >"$WORK/graph-keys"
"$HEADLESS" --keys "$WORK/graph-keys" --snap "$WORK/graph-snap" >/dev/null 2>&1
wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the graph screen at 640x480"
for size in "1300 1000" "900 700" "1920 1440" "700 1000"; do
    read -r w h <<<"$size"
    xdotool windowsize "$WINDOW" "$w" "$h"
    wait_for_size "${w}x${h}"
    scaled_like_window "$WORK/graph-snap/001.png" "$w" "$h" "$WORK/expected.png"
    wait_for_screen_like "$WORK/expected.png" "the graph screen at ${w}x${h}"
done
echo "PASS"

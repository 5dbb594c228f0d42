# Shared by the window tests: a private X server, the program's window, and
# screenshots of it. Sourced, not run (it is no test of its own).

# Under the sanitizers: D-Bus, which SDL uses, keeps a buffer for the whole
# process that nobody can release; that one is not the program's leak.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"

# No sound card is needed: the beep test chooses its own audio driver.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The program speaks Italian here whatever the caller's language; a test
# that wants another names it.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ondaviva-window.XXXXXX")
XVFB_PID=
PROGRAM_PID=
WM_PID=

# Ends the program, the window manager and the X server, if they run, so
# that a test can start another display.
stop_display() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    PROGRAM_PID= WM_PID= XVFB_PID=
    rm -f "$WORK/display"
}

cleanup() {
    stop_display
    [ -n "$KEEP_WORK" ] || rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$WORK/stderr" ]; then
        echo "--- the program's standard error:" >&2
        tail -n 30 "$WORK/stderr" >&2
    fi
    exit 1
}

# Starts Xvfb on a display number it picks itself (no clash with other tests
# running at the same time) and waits until it answers. $1: the screen's
# size (default 1024x768, where the window opens at 640x480); further
# arguments go to Xvfb. -noreset: an X server otherwise resets when its last
# client leaves, and a client connecting meanwhile (the window manager right
# after the check below, the program) is refused.
start_xvfb() {
    local size=${1:-1024x768}
    shift
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    # -displayfd writes the number once the server accepts connections.
    for _ in $(seq 300); do
        if [ -s "$WORK/display" ]; then
            export DISPLAY=":$(head -n1 "$WORK/display")"
            if xdotool getdisplaygeometry >/dev/null 2>&1; then return 0; fi
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$WORK/xvfb.log" >&2
    fail "Xvfb did not start"
}

# True when a window manager runs on the display: the root window names a
# check window, and that window exists.
window_manager_runs() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# Starts Debian's openbox on the private display (full screen is granted by
# the window manager) and waits until it manages the screen. On a loaded
# machine it may fail to open the display or take long: a window manager
# that ended is started again, up to three times.
start_window_manager() {
    mkdir -p "$WORK/wm-home"
    local attempt
    for attempt in 1 2 3; do
        HOME="$WORK/wm-home" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        for _ in $(seq 200); do
            if window_manager_runs; then
                kill -0 "$WM_PID" 2>/dev/null && return 0
            fi
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        echo "openbox, attempt $attempt:" >&2
        cat "$WORK/openbox.log" >&2
        kill "$WM_PID" 2>/dev/null
        wait "$WM_PID" 2>/dev/null
        WM_PID=
        sleep 0.5
    done
    fail "the window manager did not start"
}

# wait_for_size WIDTHxHEIGHT: until the program's window has that size (at
# most 10 s).
wait_for_size() {
    local size=
    for _ in $(seq 50); do
        size=$(xdotool getwindowgeometry --shell "$WINDOW" 2>/dev/null |
            awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w "x" h}')
        [ "$size" = "$1" ] && return 0
        sleep 0.2
    done
    fail "the window is $size, not $1"
}

# sample_columns HEADLESS: sets COLUMNS to the surface column of each sample
# of the worked example: the centre of the box the runner saves under the
# cross at each step of a walk over all 201 samples.
sample_columns() {
    printf '1\n10\n314.16\n30\n<Right*200>' >"$WORK/walk-keys"
    "$1" --keys "$WORK/walk-keys" --trace "$WORK/walk-trace" >/dev/null 2>&1
    mapfile -t COLUMNS < <(awk '$1 == "getimage" { print $2 + 10 }' "$WORK/walk-trace")
    [ "${#COLUMNS[@]}" = 201 ] || fail "the runner's walk shows ${#COLUMNS[@]} cursor places, not 201"
}

# Starts the program in the background and sets WINDOW to its window id.
start_program() {
    "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
    PROGRAM_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n1)
    [ -n "$WINDOW" ] || fail "the program's window did not appear"
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
}

# Waits (at most 20 s) for the program to end; sets EXIT_CODE.
wait_program() {
    for _ in $(seq 200); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$PROGRAM_PID" 2>/dev/null; then
        fail "the program did not end"
    fi
    wait "$PROGRAM_PID"
    EXIT_CODE=$?
    PROGRAM_PID=
}

# screenshot FILE: the window's pixels as PNG.
screenshot() {
    xwd -id "$WINDOW" -silent | convert xwd:- png:"$1"
}

# pixel FILE X Y: the colour there as rrggbb (lower case).
pixel() {
    convert "$1" -format '%[hex:p{'"$2"','"$3"'}]' info: | tr 'A-F' 'a-f' | cut -c1-6
}

# wait_for_pixel X Y RRGGBB: takes screenshots until the window shows that
# colour there (at most 10 s); the last one stays in $WORK/shot.png.
wait_for_pixel() {
    for _ in $(seq 50); do
        screenshot "$WORK/shot.png" 2>/dev/null && [ "$(pixel "$WORK/shot.png" "$1" "$2")" = "$3" ] && return 0
        sleep 0.2
    done
    fail "the window never showed #$3 at ($1,$2) (it shows #$(pixel "$WORK/shot.png" "$1" "$2"))"
}

# wait_for_change X Y RRGGBB: takes screenshots until the window no longer
# shows that colour there (at most 10 s).
wait_for_change() {
    for _ in $(seq 50); do
        screenshot "$WORK/shot.png" 2>/dev/null && [ "$(pixel "$WORK/shot.png" "$1" "$2")" != "$3" ] && return 0
        sleep 0.2
    done
    fail "the window kept showing #$3 at ($1,$2)"
}

# wait_for_graph_like_runner SNAP WHAT [CONVERT ARGS...]: takes screenshots
# (at most 10 s) until the window, through the convert arguments (a crop, a
# scale), equals the runner's snapshot SNAP pixel for pixel. The screen is
# complete once the program waits for a key; until then the window may still
# show an earlier frame. WHAT names the screen in the failure message.
wait_for_graph_like_runner() {
    local snap=$1 what=$2 differing=
    shift 2
    [ -f "$snap" ] || fail "the runner wrote no snapshot of $what"
    convert "$snap" -alpha off -type TrueColor png24:"$WORK/runner-graph.png"
    for _ in $(seq 50); do
        screenshot "$WORK/graph.png"
        convert "$WORK/graph.png" "$@" -alpha off -type TrueColor png24:"$WORK/window-graph.png"
        differing=$(compare -metric AE "$WORK/window-graph.png" "$WORK/runner-graph.png" null: 2>&1)
        [ "$differing" = 0 ] && return 0
        sleep 0.2
    done
    fail "$what differs from the runner's in $differing pixels"
}

# type_keys KEY...: xdotool key names, one after the other, into the window.
type_keys() {
    xdotool key --delay 40 "$@"
}

# The keys of one pass with one sinusoid: Ym 10, omega 314.16, alpha 30.
PASS_KEYS=(1 Return 1 0 Return 3 1 4 period 1 6 Return 3 0 Return)

# Compares the text screen in the window screenshot SHOT with the runner's
# snapshot SNAPDIR/001 (its .png and its dump), pixel for pixel, leaving out
# the cursor's cell, which blinks in the window. WHAT names the screen in
# the failure message.
expect_text_screen_like_runner() {
    local shot=$1 snap=$2 what=$3 cx cy cell differing
    [ -f "$snap/001.png" ] || fail "the runner wrote no snapshot"
    read -r _ cx cy < <(grep '^cursor ' "$snap/001.txt")
    cell="rectangle $(((cx - 1) * 8)),$(((cy - 1) * 16)) $((cx * 8 - 1)),$((cy * 16 - 1))"
    convert "$shot" -crop 640x400+0+$TOP +repage -fill black -draw "$cell" \
        -alpha off -type TrueColor png24:"$WORK/window.png"
    convert "$snap/001.png" -fill black -draw "$cell" -alpha off -type TrueColor \
        png24:"$WORK/runner.png"
    differing=$(compare -metric AE "$WORK/window.png" "$WORK/runner.png" null: 2>&1)
    [ "$differing" = 0 ] || fail "$what differs from the runner's in $differing pixels"
}

# scaled_like_window PNG WIDTH HEIGHT OUT: the 640x480 picture PNG as the
# window shows it filling a WIDTHxHEIGHT area between whole-number scales
# (the reference scaler of the window's own, $ONDAVIVA_SCALE_RGBA), centred
# on black.
scaled_like_window() {
    local geometry size offset
    [ -x "${ONDAVIVA_SCALE_RGBA:-}" ] || fail "ONDAVIVA_SCALE_RGBA names no scaler"
    convert "$1" -alpha off -depth 8 rgba:- |
        "$ONDAVIVA_SCALE_RGBA" "$2" "$3" >"$WORK/scaled.rgba" 2>"$WORK/scaled.geometry" ||
        fail "the reference scaler failed: $(cat "$WORK/scaled.geometry")"
    geometry=$(cat "$WORK/scaled.geometry")  # WxH+LEFT+TOP
    size=${geometry%%+*}
    offset=${geometry#*+}
    convert -size "$size" -depth 8 rgba:"$WORK/scaled.rgba" -alpha off "$WORK/scaled.png"
    convert -size "${2}x${3}" xc:black "$WORK/scaled.png" -geometry "+${offset%+*}+${offset#*+}" \
        -composite -alpha off -type TrueColor png24:"$4"
}

# wait_for_screen_like EXPECTED WHAT: takes screenshots (at most 10 s) until
# the whole window equals the picture EXPECTED pixel for pixel.
wait_for_screen_like() {
    local differing=
    for _ in $(seq 50); do
        screenshot "$WORK/screen.png"
        convert "$WORK/screen.png" -alpha off -type TrueColor png24:"$WORK/screen24.png"
        differing=$(compare -metric AE "$WORK/screen24.png" "$1" null: 2>&1)
        [ "$differing" = 0 ] && return 0
        sleep 0.2
    done
    fail "$2 differs from the expected picture in $differing pixels"
}

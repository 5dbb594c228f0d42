# Without any display the program still runs its dialogue from standard
# input, then takes the graphics error's way out at the first graph screen:
# the message on standard output, one line on standard error saying why no
# window opened, exit code 1. The end of the input acts as Ctrl-Break.
PROGRAM=$1
. "$(dirname "$0")/common.bash"

# run_without_display INPUT [VIDEO DRIVER]
run_without_display() {
    printf "$1" | env -u DISPLAY -u WAYLAND_DISPLAY ${2:+SDL_VIDEODRIVER=$2} \
        timeout 20 "$PROGRAM" >"$WORK/out" 2>"$WORK/err"
    CODE=$?
}

# The X11 driver finds no display; the driver SDL would choose by itself
# finds none either; the offscreen driver would show nothing to anyone and
# counts as no display.
for driver in x11 "" offscreen; do
    run_without_display '1\n10\n314.16\n30\n' "$driver"
    [ "$CODE" = 1 ] || fail "exit code $CODE at the graph screen, expected 1 (driver '$driver')"
    [ "$(cat "$WORK/out")" = "Graphics error: graphics not initialized (use initgraph)" ] ||
        fail "standard output (driver '$driver'): $(cat "$WORK/out")"
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "standard error is not one line (driver '$driver'): $(cat "$WORK/err")"
    grep -q '^ondaviva: no window can be opened: .' "$WORK/err" ||
        fail "standard error (driver '$driver'): $(cat "$WORK/err")"
done

# Refused answers are asked again; the input ends in the middle of the entry.
run_without_display '3\n1\n-5\n' x11
[ "$CODE" = 255 ] || fail "exit code $CODE at the end of the input, expected 255"
[ "$(cat "$WORK/out")" = "^C" ] || fail "standard output at the end of the input: $(cat "$WORK/out")"

# An unfinished last line (no line end) still ends the run, no hang.
run_without_display '1\n10\n314.16\n30' x11
[ "$CODE" = 255 ] || fail "exit code $CODE after an unfinished last line, expected 255"
[ "$(cat "$WORK/out")" = "^C" ] || fail "standard output after an unfinished last line: $(cat "$WORK/out")"
echo "PASS"

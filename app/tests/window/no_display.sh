# Without any display the program still runs its dialogue from standard
# input, then takes the graphics error's way out at the first graph screen:
# the message on standard output, one line on standard error saying why no
# window opened, exit code 1. The end of the input acts as Ctrl-Break.
PROGRAM=$1
. "$(dirname "$0")/common.bash"

run_without_display() {
    printf "$1" | env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
        timeout 20 "$PROGRAM" >"$WORK/out" 2>"$WORK/err"
    CODE=$?
}

run_without_display '1\n10\n314.16\n30\n'
[ "$CODE" = 1 ] || fail "exit code $CODE at the graph screen, expected 1"
[ "$(cat "$WORK/out")" = "Graphics error: graphics not initialized (use initgraph)" ] ||
    fail "standard output: $(cat "$WORK/out")"
[ "$(wc -l <"$WORK/err")" = 1 ] || fail "standard error is not one line: $(cat "$WORK/err")"
grep -q '^ondaviva: no window can be opened: .' "$WORK/err" || fail "standard error: $(cat "$WORK/err")"

# Refused answers are asked again; the input ends in the middle of the entry.
run_without_display '3\n1\n-5\n'
[ "$CODE" = 255 ] || fail "exit code $CODE at the end of the input, expected 255"
[ "$(cat "$WORK/out")" = "^C" ] || fail "standard output at the end of the input: $(cat "$WORK/out")"

# A last line without its line end is still typed (no Enter follows it).
run_without_display '1\n10\n314.16\n30'
[ "$CODE" = 255 ] || fail "exit code $CODE after an unfinished last line, expected 255"
echo "PASS"

# Without a usable audio device the beep of the graph screen is silent but
# keeps its time: five Up arrows still hold the key loop for about 2 s, and
# the pass ends normally, with one line of the program's on standard error.
# Tried with a driver that does not exist, with the disk driver pointed at a
# file that cannot be created and with ALSA.
PROGRAM=$1
. "$(dirname "$0")/common.bash"

BEEPS=5
start_xvfb

run_beeps() {
    start_program "$PROGRAM"
    type_keys "${PASS_KEYS[@]}"
    sleep 1.5  # the graph screen is open
    local start end
    start=$(date +%s.%N)
    type_keys $(printf 'Up %.0s' $(seq $BEEPS)) Escape n Return
    wait_program
    end=$(date +%s.%N)
    [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE"
    awk -v s="$start" -v e="$end" -v n=$BEEPS -v what="$1" 'BEGIN {
        t = e - s
        printf "%s: %d beeps and the end of the pass took %.2f s\n", what, n, t
        if (t < n * 0.4) { printf "FAIL: %s: the beeps did not keep their 400 ms\n", what; exit 1 }
        if (t > n * 0.4 + 8) { printf "FAIL: %s: the beeps took far too long\n", what; exit 1 }
    }' || exit 1
    # The sound libraries' own diagnostics stay off the terminal: only the
    # program's line says what became of the sound.
    if grep -v '^ondaviva: ' "$WORK/stderr"; then fail "$1: more than the program's own words on stderr"; fi
    [ "$(grep -c '^ondaviva: no sound: ' "$WORK/stderr")" -le 1 ] || fail "$1: the program said it more than once"
}

SDL_AUDIODRIVER=no-such-audio-driver run_beeps "no such audio driver"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/ondaviva/audio.raw run_beeps "disk driver that cannot write"
# ALSA on a machine without a sound card (where there is one, the beeps sound).
SDL_AUDIODRIVER=alsa run_beeps "ALSA"
echo "PASS"

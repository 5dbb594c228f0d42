# The beep of the graph screen (Up arrow) as audio: with SDL's disk audio
# driver the samples land in a file, 16-bit mono at 44100 Hz. The tone must
# be 220 Hz, last about 400 ms, stay quiet, and fade in and out rather than
# click.
PROGRAM=$1
. "$(dirname "$0")/common.bash"

RATE=44100
start_xvfb
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
start_program "$PROGRAM"
type_keys "${PASS_KEYS[@]}"
sleep 1
type_keys Up
sleep 1
type_keys Escape
sleep 0.5
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ -s "$WORK/audio.raw" ] || fail "no audio samples were written"

# From the first to the last sample that is not silent: its length, the
# sign changes in it (two per period), the loudest sample, the first and the
# last one.
read -r first last crossings peak opening closing < <(
    od -An -v -td2 -w2 "$WORK/audio.raw" | awk '
        { v = $1 + 0; i = NR
          if (v != 0) {
              if (!first) { first = i; opening = v < 0 ? -v : v }
              last = i; closing = v < 0 ? -v : v
              if (prev != 0 && (v > 0) != (prev > 0)) crossings++
              prev = v
              if (v > peak) peak = v; if (-v > peak) peak = -v
          } }
        END { print first + 0, last + 0, crossings + 0, peak + 0, opening + 0, closing + 0 }')
[ "$last" -gt "$first" ] || fail "the audio is silent"
awk -v f="$first" -v l="$last" -v c="$crossings" -v p="$peak" -v o="$opening" -v z="$closing" -v r=$RATE '
    BEGIN {
        seconds = (l - f + 1) / r
        hz = c / 2 / seconds
        printf "tone: %.1f Hz for %.3f s, peak %d, first sample %d, last %d\n", hz, seconds, p, o, z
        if (hz < 216 || hz > 224) { print "FAIL: the tone is not 220 Hz"; exit 1 }
        if (seconds < 0.36 || seconds > 0.50) { print "FAIL: the tone does not last 400 ms"; exit 1 }
        if (p > 32767 * 0.2) { print "FAIL: the tone is too loud"; exit 1 }
        if (o > p / 4) { print "FAIL: the tone starts with a click"; exit 1 }
        if (z > p / 4) { print "FAIL: the tone ends with a click"; exit 1 }
    }' || exit 1
echo "PASS"

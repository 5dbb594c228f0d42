# The curve heard in the window (--sound-curve), through SDL's disk audio
# driver: after each move a tone of about 120 ms whose pitch follows the
# value at the cursor, two octaves from 220 Hz at the lowest value to 880 Hz
# at the highest; F6 then turns it off (no tone for the next move), and on
# again with the whole window played in about two seconds. A click on the
# time panel sounds the sample it leads to, once. The curve's tones stay
# quiet and start and end without a click.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

RATE=44100
sample_columns "$HEADLESS"
start_xvfb
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
start_program "$PROGRAM" --sound-curve
type_keys "${PASS_KEYS[@]}"
sleep 1
for _ in 1 2 3; do type_keys Right; sleep 0.5; done
# From sample 3 to sample 10: no peak or zero on the way.
xdotool mousemove --window "$WINDOW" "${COLUMNS[10]}" 142 click 1
sleep 0.5
type_keys F6
sleep 0.5
type_keys Right
sleep 0.5
type_keys F6
sleep 3
type_keys Escape
sleep 0.5
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ -s "$WORK/audio.raw" ] || fail "no audio samples were written"

# The sounding stretches (apart by more than 20 ms of silence): for each its
# length, its frequency (sign changes, two a period), its loudest sample and
# its first and last samples.
od -An -v -td2 -w2 "$WORK/audio.raw" | awk -v r=$RATE '
    function flush() {
        if (first) printf "%.3f %.1f %d %d %d\n", (last - first + 1) / r, c / 2 / ((last - first + 1) / r), p, o, z
        first = 0; c = 0; p = 0; prev = 0
    }
    { v = $1 + 0; i = NR
      if (v != 0) {
          if (first && i - last > r / 50) flush()
          if (!first) { first = i; o = v < 0 ? -v : v }
          last = i; z = v < 0 ? -v : v
          if (prev != 0 && (v > 0) != (prev > 0)) c++
          prev = v
          if (v > p) p = v; if (-v > p) p = -v
      } }
    END { flush() }' >"$WORK/stretches"
cat "$WORK/stretches"

# The pitches the three moves should sound: samples 1, 2, 3 of
# y = 10 sin(314.16 t + 30 degrees) over two periods in 200 steps, against
# the largest value of all 201 samples.
read -r -a want < <(awk 'BEGIN {
    pi = atan2(0, -1); step = 2 * (2 * pi / 314.16) / 200
    for (k = 0; k <= 200; k++) { y[k] = 10 * sin(314.16 * k * step + 30 * pi / 180); m = (y[k] < 0 ? -y[k] : y[k]); if (m > range) range = m }
    for (k = 1; k <= 3; k++) printf "%.1f ", 220 * 4 ^ ((y[k] + range) / (2 * range))
    printf "%.1f ", 220 * 4 ^ ((y[10] + range) / (2 * range))
}')
mapfile -t got <"$WORK/stretches"
[ "${#got[@]}" = 5 ] || fail "${#got[@]} stretches of sound, want three tones, the click's tone and the whole window"
for k in 0 1 2 3; do
    read -r seconds hz peak opening closing <<<"${got[$k]}"
    awk -v s="$seconds" -v h="$hz" -v w="${want[$k]}" -v p="$peak" -v o="$opening" -v z="$closing" 'BEGIN {
        if (s < 0.10 || s > 0.14) { print "FAIL: a tone lasts " s " s, not about 120 ms"; exit 1 }
        if (h < w * 0.97 || h > w * 1.03) { print "FAIL: a tone of " h " Hz where the value asks for " w; exit 1 }
        if (p > 32767 * 0.2) { print "FAIL: the tone is too loud"; exit 1 }
        if (o > p / 4 || z > p / 4) { print "FAIL: the tone clicks"; exit 1 }
    }' || fail "move $((k + 1)): ${got[$k]}"
done
# The whole window: about two seconds, its pitch between the two ends.
read -r seconds hz _ <<<"${got[4]}"
awk -v s="$seconds" -v h="$hz" 'BEGIN { exit !(s > 1.8 && s < 2.2 && h > 220 && h < 880) }' ||
    fail "the whole window: ${got[4]}"
echo "PASS"

# --speak says the screen's news through speech-dispatcher: the same words
# the page announces, at most twice a second while a key is held, and the
# last one always; numbers as speech reads them, the figure's summary as it
# opens, its description on F7, nothing while the cursor walks by itself
# (F5) and where it stopped once a key stops it, where a screenshot went or
# why it was not saved (F12). A private speech-dispatcher speaks through a module that
# writes each message, with the time it came, to a file instead of a sound
# card; without speech-dispatcher's generic module the test is skipped.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

MODULES=/usr/lib/speech-dispatcher-modules
if ! command -v speech-dispatcher >/dev/null || [ ! -x "$MODULES/sd_generic" ]; then
    echo "SKIP: speech-dispatcher and its generic module are not installed"
    exit 77
fi

SAID="$WORK/said"
mkdir -p "$WORK/sd/modules" "$WORK/sd/log"
cat >"$WORK/sd/speechd.conf" <<CONF
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
DefaultLanguage "it"
# The recorder plays nothing, but a module opens a sound output all the same:
# libao opens one without any sound card.
AudioOutputMethod "libao"
CONF
# One line a message: the time in ns, then the text; "|" never stands in the
# program's texts, so no message is cut into sentences.
cat >"$WORK/sd/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s %s\\\\n' \"\$(date +%s%N)\" \\'\$DATA\\' >> $SAID"
GenericDelimiters "|"
GenericMaxChunkLength 100000
GenericLanguage "it" "it" "utf-8"
AddVoice "it" "male1" "it"
DefaultVoice "it"
CONF
speech-dispatcher -s -t 0 -C "$WORK/sd" -m "$MODULES" -c unix_socket -S "$WORK/sd/socket" \
    -P "$WORK/sd/pid" -L "$WORK/sd/log" >"$WORK/sd/out" 2>&1 &
SPEECHD_PID=$!
trap 'kill "$SPEECHD_PID" 2>/dev/null; cleanup' EXIT
for _ in $(seq 100); do [ -S "$WORK/sd/socket" ] && break; sleep 0.1; done
[ -S "$WORK/sd/socket" ] || { cat "$WORK/sd/out" >&2; fail "speech-dispatcher did not start"; }
export SPEECHD_ADDRESS="unix_socket:$WORK/sd/socket"
touch "$SAID"

# The texts said, without their times.
said() { cut -d' ' -f2- "$SAID"; }
# last_said_is TEXT: until the last message is TEXT (at most 10 s).
last_said_is() {
    for _ in $(seq 100); do
        [ "$(said | tail -n1)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the last thing said is \"$(said | tail -n1)\", not \"$1\""
}
# last_said_like GLOB: until the last message matches GLOB (at most 10 s).
last_said_like() {
    for _ in $(seq 100); do
        # shellcheck disable=SC2053
        [[ "$(said | tail -n1)" == $1 ]] && return 0
        sleep 0.1
    done
    fail "the last thing said is \"$(said | tail -n1)\", not like \"$1\""
}

start_xvfb 1024x768 -ardelay 100 -arinterval 30
# The screenshots go to a pictures folder of the test's own.
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/config"
printf 'XDG_PICTURES_DIR="$HOME/Immagini"\n' >"$HOME_DIR/config/user-dirs.dirs"
HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" start_program "$PROGRAM" --speak

# The title screen whole, ending with the question.
QUESTION="Quante sinusoidi vuoi graficizzare ? (1 o 2) :"
for _ in $(seq 100); do [ -s "$SAID" ] && break; sleep 0.1; done
first=$(said | head -n1)
case "$first" in
BORGOLUCE*"ONDAVIVA Il presente programma"*"$QUESTION") ;;
*) fail "the title screen was said as \"$first\"" ;;
esac
sleep 0.6
# A refused answer, told with the question asked again.
type_keys 3 Return
last_said_is "Risposta rifiutata. $QUESTION"
sleep 0.6
# An answer typed quickly is said whole once the keys pause: "10", never "1".
type_keys 1 Return
last_said_is "Valor massimo della sinusoide1 :"
before=$(wc -l <"$SAID")
type_keys 1 0
for _ in $(seq 100); do [ "$(wc -l <"$SAID")" -gt "$before" ] && break; sleep 0.1; done
sleep 1  # anything more would come by now
typed=$(said | tail -n +$((before + 1)))
[ "$typed" = 10 ] || fail "the answer 10 typed was said as \"$typed\""
# The rest of the entry typed quickly: the last news, the figure's summary
# as it opens, is said.
type_keys Return 3 1 4 period 1 6 Return 3 0 Return
SUMMARY="Una sinusoide: valore massimo 10, frequenza 50 hertz, argomento iniziale 30 gradi."
last_said_is "$SUMMARY"
sleep 0.6
# F7: the summary and the details, the cursor's place last.
type_keys F7
last_said_is "$SUMMARY Periodo 20 millisecondi. La finestra va da 0 a 40 millisecondi, 2 periodi, in 201 campioni a distanza di 0,2 millisecondi. Il vettore ruota in senso antiorario. Il cursore è al campione 1 di 201: t 0 secondi, y 5."

# A click on the time panel walks the cursor there: what it went past is said
# once it has arrived, and only then.
sample_columns "$HEADLESS"
sleep 0.6
before=$(wc -l <"$SAID")
xdotool mousemove --window "$WINDOW" "${COLUMNS[20]}" 142 click 1
JUMPED="t 4 millisecondi, y 9,78; in discesa, passato un massimo"
last_said_is "$JUMPED"
sleep 0.6
[ "$(said | tail -n +$((before + 1)) | sort -u)" = "$JUMPED" ] ||
    fail "after the click: $(said | tail -n +$((before + 1)))"

# Right held for 2.5 s (a repeat every 30 ms): the readouts at most twice a
# second, and the last of them said once the key is up.
sleep 0.6
before=$(wc -l <"$SAID")
xdotool keydown Right
sleep 2.5
xdotool keyup Right
sleep 1.2
held=$(($(wc -l <"$SAID") - before))
[ "$held" -ge 3 ] && [ "$held" -le 8 ] || fail "$held messages while the key was held 2.5 s"
said | tail -n "$held" | grep -qv '^t ' && fail "a held key said more than the responses: $(said | tail -n "$held")"
held_last=$(said | tail -n1)
# One move more: the next sample, so the last one of the held key was the
# cursor's place when it stopped.
type_keys Right
for _ in $(seq 50); do [ "$(said | tail -n1)" != "$held_last" ] && break; sleep 0.1; done
next=$(said | tail -n1)
# "t 4,2 millisecondi, y ...": the time in seconds.
seconds() { awk -v s="$1" 'BEGIN { split(s, w, " "); v = w[2]; sub(",", ".", v)
    f = w[3] ~ /^micro/ ? 1e-6 : w[3] ~ /^milli/ ? 1e-3 : 1; printf "%.9f", v * f }'; }
awk -v a="$(seconds "$held_last")" -v b="$(seconds "$next")" 'BEGIN {
    d = b - a; exit !(d > 1.99e-4 && d < 2.01e-4) }' ||
    fail "the last response said for the held key was \"$held_last\", then \"$next\" one sample on"

# F5: the cursor walks by itself and nothing is said meanwhile; a key (Esc
# here) stops it and goes no further, and where it stopped is said once.
sleep 0.6
before=$(wc -l <"$SAID")
type_keys F5
sleep 1.5
walked=$(($(wc -l <"$SAID") - before))
[ "$walked" = 0 ] || fail "$walked messages while the cursor walked by itself"
type_keys Escape
for _ in $(seq 150); do [ "$(wc -l <"$SAID")" -gt "$before" ] && break; sleep 0.1; done
[ "$(wc -l <"$SAID")" -gt "$before" ] || fail "nothing was said when the walk stopped"
sleep 0.6
# One place said (a loaded server may repeat a message, never say another).
[ "$(said | tail -n +$((before + 1)) | sort -u | wc -l)" = 1 ] ||
    fail "after the walk stopped: $(said | tail -n +$((before + 1)))"
stopped=$(said | tail -n1)
case "$stopped" in
"t "*) ;;
*) fail "where the walk stopped was said as \"$stopped\"" ;;
esac
awk -v a="$(seconds "$next")" -v b="$(seconds "$stopped")" 'BEGIN { exit !(b - a > 0.004) }' ||
    fail "the walk by itself went from \"$next\" only to \"$stopped\""

# Back on the text screen only the continue question is new.
type_keys Escape
last_said_is "Vuoi continuare ? (S/N) :"
sleep 0.6
# F12: where the picture went, then, with a plain file in the way of the
# pictures folder, why it was not saved, also on standard error.
type_keys F12
last_said_like "saved $HOME_DIR/Immagini/ondaviva-*.png"
saved=$(said | tail -n1)
[ -f "${saved#saved }" ] || fail "said \"$saved\", and no such picture"
sleep 0.6
echo "not a folder" >"$HOME_DIR/plain"
printf 'XDG_PICTURES_DIR="$HOME/plain/pictures"\n' >"$HOME_DIR/config/user-dirs.dirs"
type_keys F12
NOT_SAVED="screenshot not saved: $HOME_DIR/plain/pictures: "
last_said_like "$NOT_SAVED?*"
not_saved=$(said | tail -n1)
sleep 0.6
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ "$(grep -c '^ondaviva: screenshot' "$WORK/stderr")" = 1 ] && grep -qxF "ondaviva: $not_saved" "$WORK/stderr" ||
    fail "standard error after the screenshot not saved: $(cat "$WORK/stderr")"

# Never two messages within the pace (some room for the server's own delay).
awk 'NR > 1 && $1 - t < 400000000 { print "two messages " ($1 - t) / 1e6 " ms apart"; bad = 1 }
     { t = $1 } END { exit bad }' "$SAID" || fail "spoken too often"

# Without a server the program says why and ends at once.
SPEECHD_ADDRESS="unix_socket:$WORK/no-socket" "$PROGRAM" --speak </dev/null >/dev/null 2>"$WORK/err"
code=$?
[ "$code" = 3 ] || fail "without a server: exit code $code"
grep -q '^ondaviva: --speak: speech-dispatcher cannot be reached' "$WORK/err" || fail "without a server: $(cat "$WORK/err")"
grep -q 'no speech server listens at' "$WORK/err" || fail "without a server, no reason: $(cat "$WORK/err")"

# Fake servers that never hold the program: one accepts and never answers
# (the start fails within the reply's time limit, saying why), one greets
# and then goes silent (dropped with one line, the pass goes on and ends).
cat >"$WORK/fake_server.py" <<'PY'
import socket, sys
path, greet = sys.argv[1], sys.argv[2] == "greet"
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(path)
s.listen(1)
c, _ = s.accept()
lines, pending = 0, b""
while True:
    data = c.recv(4096)
    if not data:
        break
    pending += data
    while b"\r\n" in pending:
        line, pending = pending.split(b"\r\n", 1)
        lines += 1
        if greet and lines == 1:
            c.sendall(b"208 OK CLIENT NAME SET\r\n")
        elif greet and lines == 2:
            c.sendall(b"201 OK LANGUAGE SET\r\n")
PY
start_fake() {
    rm -f "$WORK/fake.sock"
    python3 "$WORK/fake_server.py" "$WORK/fake.sock" "$1" &
    FAKE_PID=$!
    for _ in $(seq 50); do [ -S "$WORK/fake.sock" ] && break; sleep 0.1; done
}
start_fake silent
start=$(date +%s%N)
SPEECHD_ADDRESS="unix_socket:$WORK/fake.sock" timeout 20 "$PROGRAM" --speak </dev/null >/dev/null 2>"$WORK/err"
code=$?
kill "$FAKE_PID" 2>/dev/null
[ "$code" = 3 ] || fail "a server that never answers: exit code $code"
[ $(( ($(date +%s%N) - start) / 1000000 )) -lt 8000 ] || fail "a server that never answers held the start"
grep -q 'did not answer within 2 s' "$WORK/err" || fail "a server that never answers: $(cat "$WORK/err")"

start_fake greet
SPEECHD_ADDRESS="unix_socket:$WORK/fake.sock" start_program "$PROGRAM" --speak
type_keys "${PASS_KEYS[@]}"
sleep 1
type_keys Escape n Return
wait_program
kill "$FAKE_PID" 2>/dev/null
[ "$EXIT_CODE" = 0 ] || fail "a server that goes silent: exit code $EXIT_CODE"
lines=$(grep -c 'did not answer within 2 s; the program goes on without its voice' "$WORK/stderr" || true)
[ "$lines" = 1 ] || fail "a server that goes silent: $(cat "$WORK/stderr")"
echo "PASS"

# ondaviva --help and --version answer on standard output and exit 0 without
# opening a window or reading input (with a display there, no window comes,
# and the input stays unread), also beside --whole-scale; anything else is
# refused with exit 2 and a line naming it.
PROGRAM=$1
. "$(dirname "$0")/common.bash"

start_xvfb
# run ARGS...: standard input is a pipe that would type a whole pass.
run() {
    printf '1\n10\n314.16\n30\n' | timeout 10 "$PROGRAM" "$@" >"$WORK/out" 2>"$WORK/err"
    CODE=$?
}

run --help
[ "$CODE" = 0 ] || fail "--help: exit code $CODE"
[ ! -s "$WORK/err" ] || fail "--help wrote on standard error: $(cat "$WORK/err")"
head -n1 "$WORK/out" | grep -qx 'usage: ondaviva \[--lang LL\] \[--help\] \[--version\] \[--whole-scale\]' || fail "--help: $(head -n1 "$WORK/out")"
cp "$WORK/out" "$WORK/help"
for says in 'complex plane' 'Left, Right' 'Esc' 'Ctrl+C' 'F11, Alt+Enter' 'PrintScreen, F12' \
    'F5  ' 'F6  ' 'F7  ' '--theme contrast' '--responses brief' '--screen-digits' '--sound-curve' \
    '--whole-scale scales it by whole numbers only' 'a click, a drag' \
    'XDG_PICTURES_DIR' 'Exit codes: 0' '255 when stopped' '2 for a bad command line'; do
    grep -qF -- "$says" "$WORK/out" || fail "--help does not tell: $says"
done

run --whole-scale --help
[ "$CODE" = 0 ] && cmp -s "$WORK/out" "$WORK/help" || fail "--whole-scale --help: exit code $CODE, or not the help"

run --version
[ "$CODE" = 0 ] || fail "--version: exit code $CODE"
grep -qx 'ondaviva [0-9][0-9.]*' "$WORK/out" || fail "--version: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "--version wrote on standard error: $(cat "$WORK/err")"

# The languages as the refusal lists them: Italian, then po/LINGUAS.
LANGUAGES="it$(grep -v '^#' "$(dirname "$0")/../../../po/LINGUAS" | tr -s ' \t\n' '\n' | grep . | sed 's/^/, /' | tr -d '\n')"
# ARGUMENTS|THE MESSAGE
for case in "--bogus|unknown option --bogus" "-x|unknown option -x" "extra|unexpected argument extra" \
    "--help --bogus|unknown option --bogus" "--version 3|unexpected argument 3" \
    "--whole-scale --bogus|unknown option --bogus" "--whole-scale --help x|unexpected argument x" \
    "--theme sepia|unknown theme sepia (standard, print or contrast)" "--theme|option --theme needs a value" \
    "--theme print --theme=print|option --theme given twice" "--theme print extra|unexpected argument extra" \
    "--lang xx|unknown language xx (one of: $LANGUAGES)" "--lang|option --lang needs a value" \
    "--responses|option --responses needs a value" \
    "--responses=loud|unknown response level loud (brief or full)" \
    "--responses brief --responses=full|option --responses given twice" "--theme=|option --theme needs a value" \
    "--lang en --lang=en|option --lang given twice" "--speak=yes|option --speak takes no value" \
    "--whole-scale=1 --bogus|option --whole-scale takes no value"; do
    IFS='|' read -r args message <<<"$case"
    # shellcheck disable=SC2086
    run $args
    [ "$CODE" = 2 ] || fail "$args: exit code $CODE, want 2"
    [ "$(cat "$WORK/err")" = "ondaviva: $message (see --help)" ] || fail "$args: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$args wrote on standard output"
done
# --lang, anywhere on the line, answers --help in its language; with the
# environment naming one, so do the refusals. Italian keeps the English help.
run --help --lang=de
head -n1 "$WORK/out" | grep -qx 'Aufruf: ondaviva \[--lang LL\] \[--help\] \[--version\] \[--whole-scale\]' || fail "--lang=de --help: $(head -n1 "$WORK/out")"
run --lang es --help
head -n1 "$WORK/out" | grep -qx 'uso: ondaviva \[--lang LL\] \[--help\] \[--version\] \[--whole-scale\]' || fail "--lang es --help: $(head -n1 "$WORK/out")"
run --lang it --help
head -n1 "$WORK/out" | grep -qx 'uso: ondaviva \[--lang LL\] \[--help\] \[--version\] \[--whole-scale\]' || fail "--lang it --help: $(head -n1 "$WORK/out")"
LANG=it_IT.UTF-8 run --bogus
[ "$(cat "$WORK/err")" = "ondaviva: opzione sconosciuta --bogus (vedere --help)" ] || fail "LANG=it_IT: $(cat "$WORK/err")"
LANGUAGE=fr LANG=C.UTF-8 run --bogus
[ "$(cat "$WORK/err")" = "ondaviva: option inconnue --bogus (voir --help)" ] || fail "LANGUAGE=fr: $(cat "$WORK/err")"
LANGUAGE=fr LANG=C run --bogus
[ "$(cat "$WORK/err")" = "ondaviva: unknown option --bogus (see --help)" ] || fail "LANGUAGE=fr LANG=C: $(cat "$WORK/err")"
# --lang is read first: the refusal of another option, before or after it,
# is in its language rather than the environment's.
LANG=de_DE.UTF-8 run --lang sq --bogus
[ "$(cat "$WORK/err")" = "ondaviva: opsion i panjohur --bogus (shihni --help)" ] || fail "--lang sq --bogus: $(cat "$WORK/err")"
LANG=de_DE.UTF-8 run --theme sepia --lang=it
[ "$(cat "$WORK/err")" = "ondaviva: tema sconosciuto sepia (standard, print o contrast) (vedere --help)" ] ||
    fail "--theme sepia --lang=it: $(cat "$WORK/err")"
echo "PASS"

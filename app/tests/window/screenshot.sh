# PrintScreen and F12 save the picture on show, the same pixels as the
# runner's snapshot of that moment, as ondaviva-YYYYMMDD-HHMMSS.png in the
# pictures folder that xdg-user-dirs names; the title says where for three
# seconds. A pictures folder that cannot be written gives the reason in the
# title and as one line on standard error, and the program goes on. Neither
# key reaches the program.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

TOP=40
start_xvfb
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
PICTURES="$HOME/Immagini"
printf '# written by xdg-user-dirs-update\nXDG_PICTURES_DIR="$HOME/Immagini"\n' \
    >"$XDG_CONFIG_HOME/user-dirs.dirs"

title() { xdotool getwindowname "$WINDOW"; }

# expect_title PATTERN WHEN: the title soon matches PATTERN (a glob); it is
# kept in SEEN_TITLE.
expect_title() {
    for _ in $(seq 20); do
        SEEN_TITLE=$(title)
        # shellcheck disable=SC2053
        [[ "$SEEN_TITLE" == $1 ]] && return 0
        sleep 0.1
    done
    fail "the title $2: $(title)"
}

# expect_error_line WHEN: standard error holds the title's message alone,
# after the program's name, as one line.
expect_error_line() {
    [ "$(cat "$WORK/stderr")" = "ondaviva: ${SEEN_TITLE#ondaviva - }" ] ||
        fail "standard error $1: $(cat "$WORK/stderr")"
}

# pass_and_end WHEN: a whole pass, then N ends the program with exit code 0.
pass_and_end() {
    type_keys "${PASS_KEYS[@]}"
    wait_for_change 636 $((TOP + 8)) aa0000
    type_keys Escape
    wait_for_pixel 636 $((TOP + 8)) aa0000
    type_keys n Return
    wait_program
    [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N, $1"
}

# expect_saved KEY COUNT RUNNER_PNG: KEY saves picture number COUNT, which
# equals RUNNER_PNG pixel for pixel, and the title names it.
expect_saved() {
    local before files=()
    before=$(ls "$PICTURES" 2>/dev/null)
    type_keys "$1"
    for _ in $(seq 50); do
        mapfile -t files < <(ls "$PICTURES" 2>/dev/null)
        [ "${#files[@]}" = "$2" ] && break
        sleep 0.1
    done
    [ "${#files[@]}" = "$2" ] || fail "$1 saved ${#files[@]} pictures in all, want $2"
    local saved
    saved="$PICTURES/$(comm -13 <(echo "$before") <(printf '%s\n' "${files[@]}"))"
    [[ "$(basename "$saved")" =~ ^ondaviva-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] ||
        fail "the picture's name: $(basename "$saved")"
    local differing
    differing=$(compare -metric AE "$saved" "$3" null: 2>&1)
    [ "$differing" = 0 ] || fail "the picture $1 saved differs from the runner's in $differing pixels"
    for _ in $(seq 20); do
        [ "$(title)" = "ondaviva - saved $saved" ] && return 0
        sleep 0.1
    done
    fail "the title after $1: $(title)"
}

# expect_title_back: the message goes after three seconds, not before two.
expect_title_back() {
    sleep 2
    [ "$(title)" != ondaviva ] || fail "the title's message went before three seconds"
    for _ in $(seq 40); do
        [ "$(title)" = ondaviva ] && return 0
        sleep 0.1
    done
    fail "the title still reads: $(title)"
}

printf '<Snap>' >"$WORK/keys"
"$HEADLESS" --keys "$WORK/keys" --snap "$WORK/snap" >/dev/null 2>&1
printf '1\n10\n314.16\n30\n<Snap>' >"$WORK/graph-keys"
"$HEADLESS" --keys "$WORK/graph-keys" --snap "$WORK/graph-snap" >/dev/null 2>&1

start_program "$PROGRAM"
wait_for_pixel 636 $((TOP + 8)) aa0000
expect_saved F12 1 "$WORK/snap/001.png"
expect_title_back

# On the graph screen, twice within a second: two pictures, none replaced.
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 $((TOP + 8)) aa0000
wait_for_graph_like_runner "$WORK/graph-snap/001.png" "the graph screen"
expect_saved Print 2 "$WORK/graph-snap/001.png"
expect_saved F12 3 "$WORK/graph-snap/001.png"
type_keys Escape
wait_for_pixel 636 $((TOP + 8)) aa0000
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
[ ! -s "$WORK/stderr" ] || fail "pictures saved, and on standard error: $(cat "$WORK/stderr")"

# A pictures folder that cannot be made (a plain file stands in its way; the
# tests may run as root, to whom permissions are no obstacle).
echo "not a folder" >"$HOME/plain"
printf 'XDG_PICTURES_DIR="$HOME/plain/pictures"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
start_program "$PROGRAM"
wait_for_pixel 636 $((TOP + 8)) aa0000
type_keys Print
expect_title "ondaviva - screenshot not saved: $HOME/plain/pictures: *" "after a failed save"
pass_and_end "after a failed save"
expect_error_line "after a failed save"
[ "$(cat "$HOME/plain")" = "not a folder" ] || fail "the file in the way was changed"

# No home known at all (HOME unset, a user the password database does not
# know, no XDG_PICTURES_DIR): the title says why, in the user's language,
# and nothing is saved, not even in the folder the program was started in.
# Only root can become such a user.
if [ "$(id -u)" = 0 ]; then
    mkdir -m 777 "$WORK/started-here"
    cd "$WORK/started-here" || fail "no folder to start in"
    start_program env -u HOME -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME LANGUAGE=de LANG=de_DE.UTF-8 \
        setpriv --reuid 64999 --regid 64999 --clear-groups "$PROGRAM"
    wait_for_pixel 636 $((TOP + 8)) aa0000
    type_keys F12
    expect_title "ondaviva - Bildschirmfoto nicht gespeichert: kein Home-Ordner bekannt (HOME ist nicht gesetzt)" \
        "without a home"
    pass_and_end "without a home"
    expect_error_line "without a home"
    [ -z "$(ls -A "$WORK/started-here")" ] || fail "saved where the program was started: $(ls -A "$WORK/started-here")"
    cd - >/dev/null || true
fi
echo "PASS"

# The continue answer in a language whose letters are not Latin, typed into
# the real window: Ukrainian's Т (так) starts another pass, as the runner's
# script does, and its word for no, Ні, ends the program with exit code 0.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

TOP=40
RED=aa0000
start_xvfb
start_program "$PROGRAM" --lang uk
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 $((TOP + 8)) $RED
type_keys Escape
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys Cyrillic_te Return
sleep 0.5
screenshot "$WORK/again.png"
printf '1\n10\n314.16\n30\n<Esc>\xd0\xa2\n<Snap>' >"$WORK/keys"
"$HEADLESS" --lang uk --keys "$WORK/keys" --snap "$WORK/snap" >/dev/null 2>&1
expect_text_screen_like_runner "$WORK/again.png" "$WORK/snap" "the second pass's title screen"

type_keys "${PASS_KEYS[@]}"
wait_for_change 636 $((TOP + 8)) $RED
type_keys Escape
wait_for_pixel 636 $((TOP + 8)) $RED
type_keys Cyrillic_EN Cyrillic_i Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer Ні"
echo "PASS"

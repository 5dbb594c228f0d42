# A message to a window that is already gone, answered by the X server with a
# "bad window" error while the program closes its window (as a wake-up still
# on its way at the close is): the program still ends with its own exit code,
# 0 after the answer N, not with the X library's exit code 1.
PROGRAM=$1
HEADLESS=$2
. "$(dirname "$0")/common.bash"

# The preload library is built beside the tests; the sanitizer build, whose
# runtime must come first in the process, leaves it out.
[ -n "${ONDAVIVA_LATE_MESSAGE_PRELOAD:-}" ] || { echo "SKIP: no preload library in this build"; exit 77; }

start_xvfb
start_program env LD_PRELOAD="$ONDAVIVA_LATE_MESSAGE_PRELOAD" "$PROGRAM"
wait_for_pixel 636 48 aa0000
type_keys "${PASS_KEYS[@]}"
wait_for_change 636 48 aa0000
type_keys Escape
wait_for_pixel 636 48 aa0000
type_keys n Return
wait_program
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the answer N"
echo "PASS"

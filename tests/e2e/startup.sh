#!/usr/bin/env bash
# Starts the real binary under Xvfb and openbox as a new French-speaking user
# would and checks what they see: the titled window, the splash screen that
# goes away, the help three seconds in, and Ctrl+Q ending the process cleanly.
set -uo pipefail
binary=${1:?usage: startup.sh path/to/zumblo}
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$binary" fr_FR.UTF-8
started=$(date +%s.%N)

mw=$(e2e_wait_window "$E2E_START_WAIT" '^Zumblo  Version [0-9]+\.[0-9]+\.[0-9]+ \(Build [0-9]+\)$') \
  || e2e_fail "no game window titled with the version"
splash=$(e2e_wait_window 15 '^Zumblo$') || e2e_fail "no splash screen"
echo "game window $mw: $(xdotool getwindowname "$mw")"

help=$(e2e_wait_window "$E2E_START_WAIT" '^Aide$') || e2e_fail "no help window titled Aide"
seen=$(date +%s.%N)
after=$(echo "$seen - $started" | bc)
echo "help window $help after ${after}s"
# Three seconds in, not at once; how late a loaded machine brings it is no
# fault (the wait above bounds it).
[ "$(echo "$after >= 2.5" | bc)" = 1 ] || e2e_fail "help after ${after}s"
# The splash screen hides itself three seconds in as well.
e2e_wait_gone 15 "$splash" || e2e_fail "splash still shown"

e2e_activate "$mw"
e2e_key ctrl+q
e2e_wait_exit 10 || e2e_fail "still running after Ctrl+Q"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT"
echo "PASS"

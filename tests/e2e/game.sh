#!/usr/bin/env bash
# One game played through as a player does it, under Xvfb and openbox with
# real key events: G starts, F fires, S shows the score, the score window
# closes with Return; quitting shows the score once more, and only once, then
# the process ends with 0.
set -uo pipefail
binary=${1:?usage: game.sh path/to/zumblo}
source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$binary" en_US.UTF-8

# The help window opens by itself three seconds in and takes the focus: let
# it come first, then play in the game window.
e2e_wait_started Help
mw=$E2E_MW
e2e_activate "$mw"

e2e_key g
sleep 0.5
e2e_key f
sleep 0.5
e2e_key s
bilan=$(e2e_wait_window 15 '^Score$') || e2e_fail "S showed no score window"
echo "score window $bilan after G, F, S"
e2e_activate "$bilan"
e2e_key Return
e2e_wait_gone 10 "$bilan" || e2e_fail "the score window stayed after Return"

# Quit: the score once, then the end.
e2e_activate "$mw"
e2e_key ctrl+q
e2e_wait_window 15 '^Score$' >/dev/null || e2e_fail "quitting after a game showed no score"
e2e_activate "$bilan"
e2e_key Return
shown_again=0
for _ in $(seq 100); do
  e2e_running || break
  [ -n "$(e2e_windows '^Score$')" ] && shown_again=1
  sleep 0.1
done
[ "$shown_again" = 0 ] || e2e_fail "the score window came back at quit"
e2e_wait_exit 5 || e2e_fail "still running after the score at quit"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT"
echo "PASS"

#!/usr/bin/env bash
# The real binary under Xvfb and openbox, driven with real keys: Ctrl+: opens
# the about box, Return closes it; F11 puts the game window in full screen
# and F11 brings it back where it was; the window manager's own full screen
# (wmctrl) does the same.
# ZUMBLO_E2E_SHOTS names a folder for screenshots.
set -uo pipefail
binary=${1:?usage: about_fullscreen.sh path/to/zumblo}

source "$(dirname "$0")/lib.sh"

e2e_start_display
e2e_start_game "$binary" en_US.UTF-8

# "WIDTHxHEIGHT" of a window, and its place.
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/ *Geometry: //p'; }
place_of() { xdotool getwindowgeometry "$1" | sed -n 's/ *Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }
# Waits up to ten seconds for a command to succeed.
wait_for() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; "$@"; }
# Whether the window's size or place is the one given, read anew at each try.
size_is() { [ "$(size_of "$1")" = "$2" ]; }
place_is() { [ "$(place_of "$1")" = "$2" ]; }

# Let the help come before taking the focus, and close it.
e2e_wait_started Help
mw=$E2E_MW
e2e_activate "$E2E_HELP"
e2e_key Return
e2e_wait_gone 10 "$E2E_HELP" || e2e_fail "help window still open"

# The about box, from its shortcut.
e2e_activate "$mw"
e2e_key ctrl+colon
about=$(e2e_wait_window 15 '^About Zumblo\.\.\.$') || e2e_fail "Ctrl+: opened no about box"
[ "$(xdotool getwindowname "$about")" = "About Zumblo..." ] || e2e_fail "about box title: $(xdotool getwindowname "$about")"
[ "$(size_of "$about")" = "342x517" ] || e2e_fail "about box is $(size_of "$about"), not 342x517"
xprop -id "$about" WM_NORMAL_HINTS | grep -q 'minimum size: 342 by 517' || e2e_fail "about box resizable"
echo "about box $about: $(xdotool getwindowname "$about"), $(size_of "$about")"
e2e_shot about
e2e_key Return
e2e_wait_gone 10 "$about" || e2e_fail "Return did not close the about box"

# Full screen and back.
e2e_activate "$mw"
before_size=$(size_of "$mw")
before_place=$(place_of "$mw")
screen=$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
[ "$before_size" != "$screen" ] || e2e_fail "the window already fills the screen"
e2e_key F11
wait_for size_is "$mw" "$screen" || e2e_fail "F11: window is $(size_of "$mw"), screen $screen"
xprop -id "$mw" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || e2e_fail "F11: not in full screen"
echo "full screen: $(size_of "$mw") at $(place_of "$mw")"
e2e_shot fullscreen
e2e_key F11
wait_for size_is "$mw" "$before_size" || e2e_fail "back: window is $(size_of "$mw"), was $before_size"
wait_for place_is "$mw" "$before_place" || e2e_fail "back: window at $(place_of "$mw"), was at $before_place"
xprop -id "$mw" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && e2e_fail "still in full screen"
echo "back: $(size_of "$mw") at $(place_of "$mw")"

# Full screen asked for by the window manager (a _NET_WM_STATE request, as
# its own key or menu sends), and back the same way: as with F11.
command -v wmctrl >/dev/null || e2e_fail "wmctrl is missing (tools/install-deps.sh installs it)"
wmctrl -i -r "$mw" -b add,fullscreen || e2e_fail "wmctrl could not ask for full screen"
wait_for size_is "$mw" "$screen" || e2e_fail "window manager: window is $(size_of "$mw"), screen $screen"
xprop -id "$mw" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || e2e_fail "window manager: not in full screen"
echo "window manager's full screen: $(size_of "$mw") at $(place_of "$mw")"
e2e_shot wm_fullscreen
wmctrl -i -r "$mw" -b remove,fullscreen || e2e_fail "wmctrl could not leave full screen"
wait_for size_is "$mw" "$before_size" || e2e_fail "window manager, back: window is $(size_of "$mw"), was $before_size"
wait_for place_is "$mw" "$before_place" || e2e_fail "window manager, back: window at $(place_of "$mw"), was at $before_place"
xprop -id "$mw" WM_NORMAL_HINTS | grep -q "minimum size: ${before_size/x/ by }" || e2e_fail "window manager, back: resizable"
echo "back: $(size_of "$mw") at $(place_of "$mw")"

e2e_key ctrl+q
e2e_wait_exit 10 || e2e_fail "still running after Ctrl+Q"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT"
echo "PASS"

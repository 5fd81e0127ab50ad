#!/usr/bin/env bash
# The real binary under Xvfb and openbox, driven with real keys: Ctrl+: opens
# the about box, Return closes it; F11 puts the game window in full screen
# and F11 brings it back where it was.
# ZUMBLO_E2E_DISPLAYS lists the display numbers it may use; ZUMBLO_E2E_SHOTS
# names a folder for screenshots.
set -uo pipefail
binary=${1:?usage: about_fullscreen.sh path/to/zumblo}

work=$(mktemp -d)
pid="" xvfb="" wm=""
trap 'kill $pid $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

command -v openbox >/dev/null || fail "openbox is missing (tools/install-deps.sh installs it)"
display=""
for n in ${ZUMBLO_E2E_DISPLAYS:-$(seq 181 220)}; do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free display"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# A loaded machine may take a while.
for _ in $(seq 150); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { cat "$work/openbox.log"; fail "openbox did not start"; }

mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work" \
  LANG=en_US.UTF-8 LANGUAGE=en LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy \
  "$binary" >"$work/log" 2>&1 &
pid=$!

# Waits up to $1 seconds for a viewable window whose name matches $2.
wait_window() {
  local limit=$1 pattern=$2 w
  for _ in $(seq $((limit * 10))); do
    for w in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
      echo "$w"; return 0
    done
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
# "WIDTHxHEIGHT" of a window, and its place.
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/ *Geometry: //p'; }
place_of() { xdotool getwindowgeometry "$1" | sed -n 's/ *Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }
# Waits up to ten seconds for a command to succeed.
wait_for() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; "$@"; }
shot() { [ -n "${ZUMBLO_E2E_SHOTS:-}" ] && import -window root "$ZUMBLO_E2E_SHOTS/$1.png"; true; }

mw=$(wait_window 15 '^Zumblo  Version ') || fail "no game window"
# The help window opens three seconds in; let it come before taking the focus.
help=$(wait_window 10 '^Help$') || fail "no help window"
xdotool windowactivate --sync "$help"
xdotool key Return
wait_for bash -c "! xwininfo -id $help 2>/dev/null | grep -q IsViewable" || fail "help window still open"

# The about box, from its shortcut.
xdotool windowactivate --sync "$mw"
xdotool key ctrl+colon
about=$(wait_window 5 '^About Zumblo\.\.\.$') || fail "Ctrl+: opened no about box"
[ "$(xdotool getwindowname "$about")" = "About Zumblo..." ] || fail "about box title: $(xdotool getwindowname "$about")"
[ "$(size_of "$about")" = "342x517" ] || fail "about box is $(size_of "$about"), not 342x517"
xprop -id "$about" WM_NORMAL_HINTS | grep -q 'minimum size: 342 by 517' || fail "about box resizable"
echo "about box $about: $(xdotool getwindowname "$about"), $(size_of "$about")"
shot about
xdotool key Return
wait_for bash -c "! xwininfo -id $about 2>/dev/null | grep -q IsViewable" || fail "Return did not close the about box"

# Full screen and back.
xdotool windowactivate --sync "$mw"
before_size=$(size_of "$mw")
before_place=$(place_of "$mw")
screen=$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
[ "$before_size" != "$screen" ] || fail "the window already fills the screen"
xdotool key F11
wait_for test "$(size_of "$mw")" = "$screen" || fail "F11: window is $(size_of "$mw"), screen $screen"
xprop -id "$mw" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "F11: not in full screen"
echo "full screen: $(size_of "$mw") at $(place_of "$mw")"
shot fullscreen
xdotool key F11
wait_for test "$(size_of "$mw")" = "$before_size" || fail "back: window is $(size_of "$mw"), was $before_size"
wait_for test "$(place_of "$mw")" = "$before_place" || fail "back: window at $(place_of "$mw"), was at $before_place"
xprop -id "$mw" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && fail "still in full screen"
echo "back: $(size_of "$mw") at $(place_of "$mw")"

xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running after Ctrl+Q"
wait "$pid"; code=$?
pid=""
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"

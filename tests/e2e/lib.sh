# Shared by the end-to-end scripts: a display of our own with a real window
# manager, the game started as a new user, windows found by their UTF-8
# titles, and everything stopped again at exit. Source it, then call
# e2e_start_display and e2e_start_game.

E2E_WORK=$(mktemp -d)
E2E_PID=""
E2E_XVFB=""
E2E_WM=""

e2e_cleanup() {
  local p
  for p in "$E2E_PID" "$E2E_WM" "$E2E_XVFB"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null
  done
  for p in "$E2E_PID" "$E2E_WM" "$E2E_XVFB"; do
    [ -n "$p" ] && wait "$p" 2>/dev/null
  done
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*"
  [ -s "$E2E_WORK/log" ] && { echo "--- the game's output:"; cat "$E2E_WORK/log"; }
  exit 1
}

# Xvfb on the first free display from 140 to 180, with openbox managing it,
# so that focus and keys behave as on a user's desktop.
e2e_start_display() {
  local n display=""
  for n in $(seq 140 180); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || e2e_fail "no free display"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  E2E_XVFB=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || e2e_fail "Xvfb did not start on $display"
  openbox --sm-disable >/dev/null 2>&1 &
  E2E_WM=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0; sleep 0.1; done
  e2e_fail "openbox did not start"
}

# Starts the game as a new user with the given locale (e.g. fr_FR.UTF-8);
# its output goes to $E2E_WORK/log.
e2e_start_game() {
  local binary=$1 locale=$2
  mkdir -p "$E2E_WORK/home"
  HOME="$E2E_WORK/home" XDG_CONFIG_HOME="$E2E_WORK/home/.config" XDG_RUNTIME_DIR="$E2E_WORK" \
    LANG="$locale" LANGUAGE="${locale%%_*}" LC_ALL="$locale" SDL_AUDIODRIVER=dummy \
    "$binary" >"$E2E_WORK/log" 2>&1 &
  E2E_PID=$!
}

e2e_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# The game's viewable windows whose UTF-8 title matches the extended regular
# expression, one id a line.
e2e_windows() {
  local pattern=$1 w
  for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $pattern ]] && echo "$w"
  done
}

# Waits up to $1 seconds for a window titled as $2; prints its id.
e2e_wait_window() {
  local limit=$1 pattern=$2 w
  for _ in $(seq $((limit * 10))); do
    w=$(e2e_windows "$pattern" | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}

e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }

# Gives the window the focus as the window manager does for a click, then
# types real key events into whatever has the focus.
e2e_activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || e2e_fail "cannot activate window $1"
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] || e2e_fail "window $1 did not get the focus"
}
e2e_key() { xdotool key "$@"; }

# Waits up to $1 seconds for the game to end; its exit code goes to E2E_EXIT.
E2E_EXIT=""
e2e_wait_exit() {
  local limit=$1
  for _ in $(seq $((limit * 10))); do
    e2e_running || break
    sleep 0.1
  done
  e2e_running && return 1
  wait "$E2E_PID"
  E2E_EXIT=$?
  E2E_PID=""
}

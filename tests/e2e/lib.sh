# Shared by the end-to-end scripts and by tools/check-package.sh and
# tools/screenshot.sh: a display of our own with a real window manager, the
# game started as a new user, windows found by their UTF-8 titles, exit codes,
# and everything stopped again at exit. Source it, then call e2e_start_display
# and e2e_start_game. Safe under `set -e`.
# ZUMBLO_E2E_DISPLAYS lists the display numbers it may use (140 to 180 unless
# given).

# How long a start may take: a ceiling that only a hang reaches, even for a
# sanitizer build on a loaded two-core machine.
E2E_START_WAIT=${E2E_START_WAIT:-90}

E2E_WORK=$(mktemp -d)
E2E_PID=""
E2E_XVFB=""
E2E_WM=""
# Other processes of the script (servers, earlier games), stopped first.
E2E_OTHERS=()

e2e_cleanup() {
  local p
  for p in "$E2E_PID" "${E2E_OTHERS[@]}" "$E2E_WM" "$E2E_XVFB"; do
    [ -z "$p" ] || kill "$p" 2>/dev/null || true
  done
  for p in "$E2E_PID" "${E2E_OTHERS[@]}" "$E2E_WM" "$E2E_XVFB"; do
    [ -z "$p" ] || wait "$p" 2>/dev/null || true
  done
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$E2E_WORK/log" ]; then echo "--- the game's output:" >&2; cat "$E2E_WORK/log" >&2; fi
  exit 1
}

# Xvfb on a free display, with openbox managing it, so that focus and keys
# behave as on a user's desktop. Scripts run in parallel may pick the same
# free number: Xvfb's lock file decides, atomically, and a server that lost
# the race moves on to the next number instead of using the winner's display.
e2e_start_display() {
  local n lock
  command -v openbox >/dev/null || e2e_fail "openbox is missing (tools/install-deps.sh installs it)"
  for n in ${ZUMBLO_E2E_DISPLAYS:-$(seq 140 180)}; do
    lock=/tmp/.X$n-lock
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "$lock" ] && continue
    # No reset when xdpyinfo, the last client, leaves: a client connecting
    # during a reset is refused.
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    E2E_XVFB=$!
    # Ours once its lock names it and it answers; lost when it ended.
    for _ in $(seq 100); do
      kill -0 "$E2E_XVFB" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"$lock")" = "$E2E_XVFB" ] \
        && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        e2e_start_wm
        return 0
      fi
      sleep 0.1
    done
    kill "$E2E_XVFB" 2>/dev/null || true
    wait "$E2E_XVFB" 2>/dev/null || true
    E2E_XVFB=""
  done
  e2e_fail "no free display"
}

e2e_start_wm() {
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_WM=$!
  # A loaded machine may take a while.
  for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  cat "$E2E_WORK/openbox.log" >&2
  e2e_fail "openbox did not start"
}

# Starts the game as a new user with the given locale (e.g. fr_FR.UTF-8) and
# home folder ($E2E_WORK/home unless given), with any further arguments; its
# output goes to $E2E_WORK/log. A game started before is kept for the
# clean-up. Each game gets a runtime folder of its own (E2E_RUNTIME), so that
# it never hands its start over to another one that runs (one copy per user).
e2e_start_game() {
  local binary=$1 locale=$2 home=${3:-$E2E_WORK/home}
  shift $(($# < 3 ? $# : 3))
  [ -z "$E2E_PID" ] || E2E_OTHERS+=("$E2E_PID")
  mkdir -p -m 700 "$home"
  E2E_RUNTIME=$(mktemp -d "$E2E_WORK/runtime.XXXXXX")
  chmod 700 "$E2E_RUNTIME"
  # Absolute, links kept: a second start may run from another folder.
  E2E_BINARY=$(realpath -s "$binary") E2E_LOCALE=$locale E2E_HOME=$home
  e2e_user_command
  "${E2E_COMMAND[@]}" "$@" >"$E2E_WORK/log" 2>&1 &
  E2E_PID=$!
}

# The last game's binary with its user, locale and runtime folder, in
# E2E_COMMAND; started as "${E2E_COMMAND[@]}" ARGS... it is a second start of
# the same user (started in the background that way, $! is the game's id).
# No session bus is named (not even the user's) and none is in the runtime
# folder: the game itself keeps libdbus from forking to start one.
e2e_user_command() {
  E2E_COMMAND=(env -u DBUS_SESSION_BUS_ADDRESS HOME="$E2E_HOME" XDG_CONFIG_HOME="$E2E_HOME/.config" XDG_CACHE_HOME="$E2E_HOME/.cache"
    XDG_RUNTIME_DIR="$E2E_RUNTIME" LANG="$E2E_LOCALE" LANGUAGE="${E2E_LOCALE%%_*}" LC_ALL="$E2E_LOCALE"
    SDL_AUDIODRIVER=dummy "$E2E_BINARY")
}

e2e_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# The game's viewable windows whose UTF-8 title matches the extended regular
# expression, one id a line.
e2e_windows() {
  local pattern=$1 w
  for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    if [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $pattern ]]; then echo "$w"; fi
  done
  return 0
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

# Waits for the game window (its id in E2E_MW) and for the help window that
# opens by itself three seconds in, titled in the game's language (E2E_HELP).
e2e_wait_started() {
  E2E_MW=$(e2e_wait_window "$E2E_START_WAIT" '^Zumblo  Version [0-9]+\.[0-9]+\.[0-9]+ \(Build [0-9]+\)$') \
    || e2e_fail "no game window titled with the version"
  E2E_HELP=$(e2e_wait_window "$E2E_START_WAIT" "^$1\$") || e2e_fail "no help window titled $1"
}

e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }

# Waits up to $1 seconds for the window $2 to go.
e2e_wait_gone() {
  for _ in $(seq $(($1 * 10))); do
    e2e_viewable "$2" || return 0
    sleep 0.1
  done
  return 1
}

# Gives the window the focus as the window manager does for a click, then
# types real key events into whatever has the focus. A window of the game's
# that comes up meanwhile may take the focus first: asked again, a few times,
# until the window holds it.
e2e_activate() {
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || e2e_fail "cannot activate window $1"
    sleep 0.2
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
  done
  e2e_fail "window $1 did not get the focus"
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
  E2E_EXIT=0
  wait "$E2E_PID" || E2E_EXIT=$?
  E2E_PID=""
}

# A screenshot of the whole screen as $ZUMBLO_E2E_SHOTS/NAME.png, when that
# folder is given.
e2e_shot() {
  [ -n "${ZUMBLO_E2E_SHOTS:-}" ] || return 0
  mkdir -p "$ZUMBLO_E2E_SHOTS"
  import -window root "$ZUMBLO_E2E_SHOTS/$1.png"
}

#!/usr/bin/env bash
# Starts the real binary natively on Wayland, under weston's headless backend,
# as a new German-speaking user would: its main window, splash screen and help
# window reach the screen (seen from the compositor's side: xdotool cannot
# reach a Wayland client), it stays up, and it writes nothing to its standard
# error. Then test_wayland, against the same compositor, takes the main window
# to full screen and back with F11.
# Usage: wayland.sh path/to/zumblo path/to/test_wayland
set -uo pipefail
binary=${1:?usage: wayland.sh path/to/zumblo path/to/test_wayland}
tester=${2:?usage: wayland.sh path/to/zumblo path/to/test_wayland}
source "$(dirname "$0")/lib.sh"

command -v weston >/dev/null || e2e_fail "weston is missing (tools/install-deps.sh installs it)"

# A runtime folder of our own holds the compositor's socket.
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'e2e_cleanup; rm -rf "$runtime"' EXIT
socket=zumblo-e2e
wlog=$E2E_WORK/weston.log

# The "proto" scope logs every request and event with its client: the
# compositor's view of the game's windows.
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
  --width=1280 --height=800 --idle-time=0 --logger-scopes=log,proto --log="$wlog" >/dev/null 2>&1 &
E2E_OTHERS+=($!)
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$wlog" >&2; e2e_fail "weston did not start"; }

# A Wayland session's environment, and no X display to fall back on.
on_wayland() {
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
}

home=$E2E_WORK/home
mkdir -p -m 700 "$home"
on_wayland HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  LANG=de_DE.UTF-8 LANGUAGE=de LC_ALL=de_DE.UTF-8 SDL_AUDIODRIVER=dummy \
  "$binary" >"$E2E_WORK/log" 2>"$E2E_WORK/stderr" &
E2E_PID=$!
started=$(date +%s)

# The game's windows that the compositor has put on its output, one a line:
# the window's surface (numbered in the order the game made them), a tab and
# its title. A surface gets "enter" once the compositor shows it. The game is
# the client that titles a window with the version. Object ids are reused once
# freed, so each is followed from its creation on.
shown_titles() {
  awk '
    / rq xdg_toplevel@[0-9]+\.set_title\("Zumblo  Version / && !game { game = $4 }
    { lines[NR] = $0 }
    END {
      for (i = 1; i <= NR; i++) {
        $0 = lines[i]
        if ($4 != game) continue
        if (match($0, /create_surface\(new id wl_surface@[0-9]+\)/)) {
          s = substr($0, RSTART, RLENGTH); gsub(/[^0-9]/, "", s); delete title[s]; delete entered[s]; serial[s] = ++made
        } else if (match($0, /get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)/)) {
          split(substr($0, RSTART, RLENGTH), p, /@|, |\)/); surface["xdg_surface@" p[2]] = p[4]
        } else if (match($0, /xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/)) {
          split(substr($0, RSTART, RLENGTH), p, /@|\.|\)/); toplevel["xdg_toplevel@" p[4]] = surface["xdg_surface@" p[2]]
        } else if (match($0, /xdg_toplevel@[0-9]+\.set_title\(".*"\)$/)) {
          t = substr($0, RSTART); object = t; sub(/\..*/, "", object)
          sub(/^[^"]*"/, "", t); sub(/"\)$/, "", t); s = toplevel[object]; title[s] = t
          if (s in entered) print serial[s] "\t" t
        } else if (match($0, / ev wl_surface@[0-9]+\.enter\(/)) {
          s = substr($0, RSTART + 15); sub(/\..*/, "", s); entered[s] = 1
          if (s in title) print serial[s] "\t" title[s]
        }
      }
    }' "$wlog" | sort -u
}

# Waits up to $1 seconds for a shown window whose title matches $2.
wait_shown() {
  for _ in $(seq $(($1 * 10))); do
    shown_titles | grep -Eq "$2" && return 0
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}

wait_shown "$E2E_START_WAIT" $'\tZumblo  Version [0-9]+\\.[0-9]+\\.[0-9]+ \\(Build [0-9]+\\)$' \
  || e2e_fail "the main window was not shown"
main=$(shown_titles | grep -E $'\tZumblo  Version ' | cut -f1)
# The splash screen: a window of its own, titled with the game's name.
wait_shown 15 "^[0-9]+"$'\tZumblo$' || e2e_fail "the splash screen was not shown"
shown_titles | grep -E $'\tZumblo$' | cut -f1 | grep -qvx "$main" || e2e_fail "no splash screen beside the main window"
# Three seconds in, titled in the language of the user's locale.
wait_shown "$E2E_START_WAIT" $'\tHilfe$' || e2e_fail "the help window was not shown"
echo "ok: shown by the compositor: $(shown_titles | cut -f2 | sort -u | paste -sd '|')"

# The compositor places the windows; each of the game's, its frame included,
# fits the 1280 x 800 output.
game=$(sed -n 's/.* client \(0x[0-9a-f]*\) rq xdg_toplevel@[0-9]*\.set_title("Zumblo  Version .*/\1/p' "$wlog" | head -n 1)
sizes=$(grep " client $game rq " "$wlog" | sed -n 's/.*\.set_window_geometry([0-9-]*, [0-9-]*, \([0-9]*\), \([0-9]*\))$/\1 \2/p')
[ -n "$sizes" ] || e2e_fail "the game's windows gave the compositor no size"
echo "$sizes" | while read -r w h; do
  [ "$w" -le 1280 ] && [ "$h" -le 800 ] || { echo "a window of $w x $h" >&2; exit 1; }
done || e2e_fail "a window of the game is larger than the output"
echo "ok: every window fits the output: $(echo "$sizes" | sort -u | tr ' ' x | paste -sd ' ')"

# Up a few seconds past the splash screen's end and the help's start.
while [ $(($(date +%s) - started)) -lt 8 ]; do
  e2e_running || e2e_fail "the game ended by itself"
  sleep 0.5
done
e2e_running || e2e_fail "the game ended by itself"
if [ -s "$E2E_WORK/stderr" ]; then
  cat "$E2E_WORK/stderr" >&2
  e2e_fail "the game wrote to its standard error"
fi
echo "ok: up $(($(date +%s) - started))s, nothing on its standard error"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null
E2E_PID=""

# Full screen through F11, on the same compositor.
on_wayland HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" SDL_AUDIODRIVER=dummy \
  "$tester" >"$E2E_WORK/tester.log" 2>&1 || { cat "$E2E_WORK/tester.log" >&2; e2e_fail "full screen on Wayland"; }
grep -E "^(PASS|Totals)" "$E2E_WORK/tester.log"
# The compositor gave the window the whole output.
grep -Eq " ev xdg_toplevel@[0-9]+\.configure\(1280, 800, " "$wlog" || e2e_fail "weston never made a window 1280 x 800"
echo "PASS"

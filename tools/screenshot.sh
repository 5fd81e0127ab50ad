#!/usr/bin/env bash
# Makes the AppStream screenshot, packaging/screenshots/zumblo.png: the real
# game under Xvfb with a window manager, in English, a game under way.
# Usage: screenshot.sh [path/to/zumblo] [display number]   (build/zumblo, 99)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/zumblo}
display=:${2:-99}
out=packaging/screenshots/zumblo.png

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; sleep 0.2; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)

mkdir -p -m 700 "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home \
  LANG=en_US.UTF-8 LANGUAGE=en LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy "$binary" >"$work/log" 2>&1 &
pids+=($!)

wait_window() {
  for _ in $(seq $(($1 * 10))); do
    xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 | grep . && return 0
    sleep 0.1
  done
  echo "no window '$2'" >&2; cat "$work/log" >&2; exit 1
}
mw=$(wait_window 20 '^Zumblo  Version')
# The help comes three seconds in, when the splash screen goes: close it.
help=$(wait_window 15 '^Help$')
xdotool windowactivate --sync "$help" key Escape 2>/dev/null || xdotool windowclose "$help"
sleep 0.5
xdotool windowactivate --sync "$mw"
xdotool key g
for _ in $(seq 12); do xdotool key Up; sleep 0.05; done
sleep 1.2
mkdir -p "$(dirname "$out")"
import -window "$mw" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"

#!/usr/bin/env bash
# Start-up against a peer game: the time from exec until the program's first
# window is mapped and visible, for Zumblo and for another game (KBounce by
# default, from Debian's package kbounce), in interleaved rounds; the median
# of the rounds' ratios, Zumblo / peer, is the last line. Each start is a new
# user (its own configuration folders) and is killed once seen. KDE's games
# need a session bus: run both under one, on the bench display:
#   bash tools/bench.sh dbus-run-session -- bench/peer_startup.sh build-release/zumblo [/usr/games/kbounce] [rounds]
set -euo pipefail
game=${1:?usage: peer_startup.sh path/to/zumblo [peer command] [rounds]}
peer=${2:-/usr/games/kbounce}
rounds=${3:-11}
command -v "$peer" >/dev/null || { echo "$peer is not installed (apt-get install $peer)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 2; }

# Milliseconds from the exec to a visible window of the process.
time_to_window() {
  local home pid start end
  home=$(mktemp -d)
  start=$(date +%s%N)
  env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      end=$(date +%s%N)
      break
    fi
    sleep 0.002
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  [ -n "${end:-}" ] || { echo "no window from $1" >&2; exit 1; }
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first, not counted: the caches warm up.
time_to_window "$game" >/dev/null
time_to_window "$peer" >/dev/null
games=() peers=() ratios=()
for round in $(seq "$rounds"); do
  g=$(time_to_window "$game")
  p=$(time_to_window "$peer")
  games+=("$g") peers+=("$p")
  ratios+=("$(echo "scale=4; $g / $p" | bc)")
  echo "round $round: zumblo $g ms, $peer $p ms"
done
echo "zumblo median $(printf '%s\n' "${games[@]}" | median) ms, $peer median $(printf '%s\n' "${peers[@]}" | median) ms"
printf 'ratio zumblo / %s, median of the rounds (goal <= 0.45): %.2f\n' "$peer" "$(printf '%s\n' "${ratios[@]}" | median)"

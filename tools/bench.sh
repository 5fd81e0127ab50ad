#!/usr/bin/env bash
# Runs one benchmark on a display of its own (Xvfb, 1280x800, with openbox, as
# a desktop has), with a runtime folder of its own. With --wayland, on weston's
# headless compositor instead, with its pixman renderer (its default renderer
# burns most of a core by itself) and no X display to fall back on.
# Usage: bash tools/bench.sh [--wayland] build-release/bench/bench_pacing [arguments]
# (the release preset builds them: cmake --preset release && cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
wayland=false
if [ "${1:-}" = --wayland ]; then
  wayland=true
  shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--wayland] path/to/bench [arguments]" >&2; exit 2; }
source tests/e2e/lib.sh
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'e2e_cleanup; rm -rf "$runtime"' EXIT
status=0
if $wayland; then
  command -v weston >/dev/null || e2e_fail "weston is missing (tools/install-deps.sh installs it)"
  socket=zumblo-bench
  XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --socket="$socket" \
    --width=1280 --height=800 --idle-time=0 --log="$E2E_WORK/weston.log" >/dev/null 2>&1 &
  E2E_OTHERS+=($!)
  for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
  done
  [ -S "$runtime/$socket" ] || { cat "$E2E_WORK/weston.log" >&2; e2e_fail "weston did not start"; }
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    SDL_AUDIODRIVER=dummy "$@" || status=$?
else
  e2e_start_display
  XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy "$@" || status=$?
fi
exit "$status"

#!/usr/bin/env bash
# Makes the AppStream screenshot, packaging/screenshots/zumblo.png: the real
# game under Xvfb with a window manager, in English, a game under way.
# Usage: screenshot.sh [path/to/zumblo]   (build/zumblo); the display comes
# from tests/e2e/lib.sh (ZUMBLO_E2E_DISPLAYS).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/zumblo}
out=packaging/screenshots/zumblo.png
source tests/e2e/lib.sh

e2e_start_display
e2e_start_game "$binary" en_US.UTF-8
# The help comes three seconds in, when the splash screen goes: close it.
e2e_wait_started Help
e2e_activate "$E2E_HELP"
e2e_key Escape
e2e_wait_gone 5 "$E2E_HELP" || e2e_fail "the help window stayed"
e2e_activate "$E2E_MW"
e2e_key g
for _ in $(seq 12); do e2e_key Up; sleep 0.05; done
sleep 1.2
mkdir -p "$(dirname "$out")"
import -window "$E2E_MW" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"

#!/usr/bin/env bash
# Runs one benchmark on a display of its own (Xvfb, 1280x800, with openbox, as
# a desktop has), with a runtime folder of its own.
# Usage: bash tools/bench.sh build-release/bench/bench_startup [arguments]
# (the release preset builds them: cmake --preset release && cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 path/to/bench [arguments]" >&2; exit 2; }
source tests/e2e/lib.sh
e2e_start_display
runtime=$(mktemp -d)
chmod 700 "$runtime"
status=0
XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy "$@" || status=$?
rm -rf "$runtime"
exit "$status"

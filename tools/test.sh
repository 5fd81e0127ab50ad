#!/usr/bin/env bash
# Installs what is missing, builds Zumblo and runs every test. With
# --sanitize, does the same in a second build tree with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

# The builds are CMakePresets.json's: default in build/, sanitize in build-asan/.
build() {
  bash tools/configure.sh "$1" >/dev/null
  cmake --build --preset "$1" -j"$(nproc)"
}
# ctest --preset NAME [-jN]: as many at once as there are cores, unless told.
run_tests() {
  ctest --preset "$1" -j"${2:-$(nproc)}"
}

build default
if [ "${1:-}" != "--sanitize" ]; then
  run_tests default
  exit
fi

# The tests spend most of their time waiting on windows, timers and servers:
# the first tree's run while the second one builds, and its report follows.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_tests default >"$log" 2>&1 &
tests=$!
build_status=0
build sanitize || build_status=$?
tests_status=0
wait "$tests" || tests_status=$?
cat "$log"
[ "$tests_status" -eq 0 ] || exit "$tests_status"
[ "$build_status" -eq 0 ] || exit "$build_status"
# Alone on the machine, the sanitizer tree's tests still leave the cores half
# idle, waiting as they do: twice as many at once as there are cores.
run_tests sanitize $((2 * $(nproc)))

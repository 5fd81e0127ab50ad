#!/usr/bin/env bash
# Installs what is missing, builds Zumblo and runs every test. With
# --sanitize, does the same in a second build tree with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

# The builds are CMakePresets.json's: default in build/, sanitize in build-asan/.
build_and_test() {
  local preset=$1
  bash tools/configure.sh "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j"$(nproc)"
}

build_and_test default
if [ "${1:-}" = "--sanitize" ]; then
  build_and_test sanitize
fi

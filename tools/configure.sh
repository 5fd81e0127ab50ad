#!/usr/bin/env bash
# Configures one of CMakePresets.json's builds: cmake --preset NAME, after
# starting afresh a build folder that another generator made (a Make tree
# from before the presets named Ninja cannot be configured again).
# Usage: tools/configure.sh PRESET [cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: configure.sh PRESET}
shift
case $preset in
  default) dir=build ;;
  sanitize) dir=build-asan ;;
  release) dir=build-release ;;
  *) dir= ;;
esac
if [ -n "$dir" ] && [ -f "$dir/CMakeCache.txt" ] \
    && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
exec cmake --preset "$preset" "$@"

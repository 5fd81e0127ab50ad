#!/usr/bin/env bash
# Installs what is missing, builds Zumblo and runs every test. With
# --sanitize, does the same in a second build tree with AddressSanitizer and
# UndefinedBehaviorSanitizer. With --package as well (CI), makes the release
# files from the first tree and checks them while the second tree's tests run.
# Usage: test.sh [--sanitize [--package]]
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=false package=false
for arg in "$@"; do
  case $arg in
    --sanitize) sanitize=true ;;
    --package) package=true ;;
    *) echo "usage: test.sh [--sanitize [--package]]" >&2; exit 2 ;;
  esac
done
[ "$package" = false ] || [ "$sanitize" = true ] || { echo "--package goes with --sanitize" >&2; exit 2; }

bash tools/install-deps.sh --tests
logs=()
trap 'rm -f "${logs[@]}"' EXIT
# The packaging tools, needed only at the end, install while the trees build.
# What the build and the tests need installed first, so that the two never
# wait on apt's lock together.
if [ "$package" = true ]; then
  apt_log=$(mktemp)
  logs+=("$apt_log")
  bash tools/install-deps.sh --packaging >"$apt_log" 2>&1 &
  packaging_deps=$!
fi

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
if [ "$sanitize" = false ]; then
  run_tests default
  exit
fi

# The tests spend most of their time waiting on windows, timers and servers:
# the first tree's run while the second one builds, and its report follows.
log=$(mktemp)
logs+=("$log")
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
# idle, waiting as they do: twice as many at once as there are cores. The
# release files are made and checked in that idle time.
if [ "$package" = true ]; then
  wait "$packaging_deps" || { cat "$apt_log"; exit 1; }
  package_log=$(mktemp)
  logs+=("$package_log")
  { bash tools/package.sh --preset default \
      && bash tools/check-package.sh dist/zumblo_*_amd64.deb dist/zumblo-*-linux-x86_64.tar.xz
  } >"$package_log" 2>&1 &
  packaging=$!
fi
sanitize_status=0
run_tests sanitize $((2 * $(nproc))) || sanitize_status=$?
if [ "$package" = true ]; then
  package_status=0
  wait "$packaging" || package_status=$?
  cat "$package_log"
  [ "$package_status" -eq 0 ] || exit "$package_status"
fi
exit "$sanitize_status"

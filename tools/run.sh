#!/usr/bin/env bash
# Installs what the game needs to build and run, builds the game alone and
# starts it. The tests' tools come with tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
bash tools/configure.sh default >/dev/null
cmake --build --preset default -j"$(nproc)" --target zumblo
exec build/zumblo "$@"

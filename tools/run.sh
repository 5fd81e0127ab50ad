#!/usr/bin/env bash
# Installs what is missing, builds Zumblo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
bash tools/configure.sh default >/dev/null
cmake --build --preset default -j"$(nproc)"
exec build/zumblo "$@"

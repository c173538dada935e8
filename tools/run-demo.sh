#!/usr/bin/env bash
# Builds the desktop host and runs the game headless on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game-host
exec build/release/game-host "$@"

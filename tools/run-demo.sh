#!/usr/bin/env bash
# Builds the desktop host and runs the game headless on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game-host
# Without options (or with only --screenshots DIR): the demo road, from launch through the
# title and the asset update from the demo's own asset server on 127.0.0.1 to song selection.
if [ "$#" -eq 0 ] || { [ "$#" -eq 2 ] && [ "$1" = "--screenshots" ]; } ||
  { [ "$#" -eq 1 ] && [[ "$1" == --screenshots=* ]]; }; then
  set -- --asset-server local --touches demo/touches/title-to-selection.txt --seconds 12 "$@"
fi
exec build/release/game-host "$@"

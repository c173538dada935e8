#!/usr/bin/env bash
# Builds the desktop host and runs the game headless on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game-host
# Without options (or with only --screenshots DIR): the whole demo road, from launch
# through the title and the asset update from the demo's own asset server on 127.0.0.1 to
# song selection, a chart downloaded and played by the script's fingers (every note tapped
# on time), its result and saved score, and back to song selection. With --auto-play
# first: the same road with the game's own auto play switched on in the options (which,
# as on the phone, shows no result and saves nothing). Both start as a new player (the
# touch scripts are written for a first run) in build/demo-run/, made afresh.
only_screenshots() {
  [ "$#" -eq 0 ] || { [ "$#" -eq 2 ] && [ "$1" = "--screenshots" ]; } ||
    { [ "$#" -eq 1 ] && [[ "$1" == --screenshots=* ]]; }
}
demo_road() {
  local script=$1 seconds=$2
  shift 2
  rm -rf build/demo-run build/demo-run-cloud
  exec build/release/game-host --writable build/demo-run --asset-server local \
    --touches "$script" --seconds "$seconds" "$@"
}
if only_screenshots "$@"; then
  demo_road demo/touches/whole-game-played.txt 42 "$@"
elif [ "$#" -ge 1 ] && [ "$1" = "--auto-play" ] && only_screenshots "${@:2}"; then
  shift
  demo_road demo/touches/whole-game.txt 40 "$@"
fi
exec build/release/game-host "$@"

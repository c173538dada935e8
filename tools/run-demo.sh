#!/usr/bin/env bash
# Builds the desktop host and runs the game headless on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game-host
# Without options: the whole demo road, from launch through the title and the asset update
# from the demo's own asset server on 127.0.0.1 to song selection, a chart downloaded and
# played with auto play, and back to song selection. With --played alone: the same road
# played by hand, every note tapped, with its result and saved score. Both start as a new
# player (the touch script is written for a first run) in build/demo-run/, made afresh.
demo_road() {
  rm -rf build/demo-run build/demo-run-cloud
  set -- --writable build/demo-run --asset-server local --touches "$@"
  exec build/release/game-host "$@"
}
if [ "$#" -eq 0 ]; then
  demo_road demo/touches/whole-game.txt --seconds 40
elif [ "$#" -eq 1 ] && [ "$1" = "--played" ]; then
  demo_road demo/touches/whole-game-played.txt --seconds 42
fi
exec build/release/game-host "$@"

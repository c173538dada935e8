#!/usr/bin/env bash
# Builds the desktop host and runs the game headless on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game-host
# Without options (or with only --screenshots DIR, --language en|ja and --font FILE): the
# whole demo road, from launch through the title and the asset update from the demo's own
# asset server on 127.0.0.1 to song selection, a chart downloaded and played by the
# script's fingers (every note tapped on time), its result and saved score, and back to
# song selection. With --auto-play first: the same road with the game's own auto play
# switched on in the options (which, as on the phone, shows no result and saves nothing).
# Both start as a new player (the touch scripts are written for a first run) in
# build/demo-run/, made afresh; a phone in Japanese takes the road of its own script (no
# language to choose, a tutorial before the first play).
road_options() {
  language=en
  while [ "$#" -gt 0 ]; do
    case "$1" in
      --screenshots | --font) [ "$#" -ge 2 ] || return 1; shift 2 ;;
      --screenshots=* | --font=*) shift ;;
      --language) [ "$#" -ge 2 ] || return 1; language=$2; shift 2 ;;
      --language=*) language=${1#--language=}; shift ;;
      *) return 1 ;;
    esac
  done
  [ "$language" = en ] || [ "$language" = ja ]
}
demo_road() {
  local script=$1 seconds=$2
  shift 2
  rm -rf build/demo-run build/demo-run-cloud
  exec build/release/game-host --writable build/demo-run --asset-server local \
    --touches "$script" --seconds "$seconds" "$@"
}
if road_options "$@"; then
  if [ "$language" = ja ]; then
    demo_road demo/touches/whole-game-played-ja.txt 47 "$@"
  fi
  demo_road demo/touches/whole-game-played.txt 42 "$@"
elif [ "$#" -ge 1 ] && [ "$1" = "--auto-play" ] && road_options "${@:2}"; then
  shift
  if [ "$language" = ja ]; then
    demo_road demo/touches/whole-game-ja.txt 44 "$@"
  fi
  demo_road demo/touches/whole-game.txt 40 "$@"
fi
exec build/release/game-host "$@"

#!/usr/bin/env bash
# Builds the game with clang (warnings as errors) and runs every libFuzzer program for a
# short, fixed time from its seed folders; non-zero when a build fails or a program finds a
# crash. FUZZ_SECONDS sets the time of each program (default 20); they run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
JOBS=$(nproc)
SECONDS_EACH=${FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
# The whole tree, tests included, so that clang's warnings are seen everywhere.
cmake --build --preset fuzz -j "$JOBS"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
names=()
while read -r program seeds; do
  [ -n "$program" ] || continue
  mkdir -p "$work/$program/new" "$work/$program/crash"
  # New inputs go to a folder of the run's own: the seed folders in the tree stay as they are.
  # shellcheck disable=SC2086
  build/fuzz/"$program" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/$program/crash/" \
    "$work/$program/new" $seeds >"$work/$program/log" 2>&1 &
  pids+=($!)
  names+=("$program")
done <build/fuzz/fuzz-targets.txt
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}/log" | grep -o '[0-9]*$' || true)
    echo "fuzz ${names[$i]}: no crash in ${SECONDS_EACH} s (${runs:-?} inputs)"
  else
    echo "fuzz ${names[$i]}: FAILED" >&2
    tail -n 60 "$work/${names[$i]}/log" >&2
    for f in "$work/${names[$i]}"/crash/*; do
      [ -e "$f" ] && { echo "input $(basename "$f"):" >&2; base64 "$f" | head -c 4000 >&2; echo >&2; }
    done
    failed=1
  fi
done
exit "$failed"

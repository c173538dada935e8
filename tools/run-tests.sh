#!/usr/bin/env bash
# Builds with the sanitizers and runs the whole test suite; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
JOBS=$(nproc)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$JOBS"
# Threaded tests also run under the thread sanitizer, in a tree of their own.
# Only the test programs that hold threaded tests are built there.
tsan_targets=$(ls tests/*/*Threaded*Test.cpp 2>/dev/null | cut -d/ -f2 | sort -u | sed 's/^/test_/')
if [ -n "$tsan_targets" ]; then
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$JOBS" --target $tsan_targets
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -n "$tsan_targets" ]; then
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan -j "$JOBS" --output-on-failure \
    --timeout 300 -R 'Threaded'
fi
ctest --test-dir build/ci -j "$JOBS" --output-on-failure --timeout 300
bash tools/check-format.sh
# The same tree built with clang, warnings as errors, and each libFuzzer program run for a
# short, fixed time (FUZZ_SECONDS, default 20).
bash tools/run-fuzz.sh

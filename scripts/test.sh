#!/usr/bin/env bash
# Builds everything and runs every test, headless. Used by the README and by CI (.ci/run).
#   1. dev:  the debug build, warnings as errors, every test;
#   2. asan: every test again under the address, leak and undefined-behaviour sanitizers;
#   3. tsan: the threaded areas (touch frame, socket server and mail, named pipes, event bus, media, stroke
#            replay) under the thread sanitizer;
#   4. the fuzz smoke runs, when scripts/fuzz-smoke.sh is there.
# Any failing test or sanitizer report stops the run with a failure. WB_PRESET=<preset> builds and tests
# that one preset only.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
./deps/install.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_preset() {
  local preset=$1 started=$SECONDS
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" --parallel "$jobs" --timeout 600
  echo "== $preset: passed in $((SECONDS - started)) s"
}

if [ -n "${WB_PRESET:-}" ]; then
  run_preset "$WB_PRESET"
  exit 0
fi
run_preset dev
run_preset asan
run_preset tsan
if [ -f scripts/fuzz-smoke.sh ]; then
  echo "== fuzz smoke runs"
  bash scripts/fuzz-smoke.sh
fi
echo "== all passed in $SECONDS s"

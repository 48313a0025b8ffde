#!/usr/bin/env bash
# Builds everything and runs every test, headless. Used by the README and by CI (.ci/run).
#   1. dev:  the debug build, warnings as errors, every test;
#   2. asan: every test again under the address, leak and undefined-behaviour sanitizers;
#   3. tsan: the threaded areas (touch frame, socket server and mail, named pipes, event bus, media, stroke
#            replay, the PDF export's workers) under the thread sanitizer;
#   4. the fuzz smoke runs, when scripts/fuzz-smoke.sh is there.
# A stage with failing tests runs to its end and the run stops after it; the summary at the end names
# every failing test. The GL pixel and feedback tests skip without EGL: the summary counts them, and where
# EGL is expected (WB_EXPECT_EGL=1, the default when CI=true) such a skip fails the run.
# WB_PRESET=<preset> builds and tests that one preset only.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
./deps/install.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
expect_egl=${WB_EXPECT_EGL:-$([ "${CI:-}" = true ] && echo 1 || echo 0)}
readonly gl_skip_message='no EGL surfaceless OpenGL on this machine'

if [ -n "${WB_PRESET:-}" ]; then
  stages=("$WB_PRESET")
else
  stages=(dev asan tsan)
  [ -f scripts/fuzz-smoke.sh ] && stages+=(fuzz-smoke)
fi
summary=()  # one line a finished stage
failed=()   # "<stage>: <test>"

finish() {
  echo
  echo "== summary"
  for line in "${summary[@]}"; do echo "   $line"; done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed:"
    for name in "${failed[@]}"; do echo "   $name"; done
    exit 1
  fi
  echo "== all passed in $SECONDS s"
}

# Runs the preset's tests; the failures go to `failed`, the GL tests skipped for lack of EGL are counted.
test_preset() {
  local preset=$1 dir=build/$1 status=0
  local temporary=$dir/Testing/Temporary
  rm -f "$temporary/LastTestsFailed.log" "$temporary/LastTest.log"
  ctest --preset "$preset" --parallel "$jobs" --timeout 600 || status=$?
  local gl_skipped=0
  [ -f "$temporary/LastTest.log" ] && gl_skipped=$(grep -cxF "$gl_skip_message" "$temporary/LastTest.log" || true)
  local line="$preset: tests $([ $status -eq 0 ] && echo passed || echo FAILED)"
  line+=", $gl_skipped GL test(s) skipped for lack of EGL"
  if [ -f "$temporary/LastTestsFailed.log" ]; then
    while IFS= read -r entry; do failed+=("$preset: ${entry#*:}"); done <"$temporary/LastTestsFailed.log"
  elif [ $status -ne 0 ]; then
    failed+=("$preset: ctest ended with status $status")
  fi
  if [ "$gl_skipped" -gt 0 ] && [ "$expect_egl" = 1 ]; then
    failed+=("$preset: $gl_skipped GL test(s) skipped although EGL is expected (WB_EXPECT_EGL=1)")
  fi
  summary+=("$line")
}

run_stage() {
  local number=$1 stage=$2 started=$SECONDS
  local where="stage $number/${#stages[@]} ($stage)"
  if [ "$stage" = fuzz-smoke ]; then
    echo "== $where: fuzz smoke runs"
    if bash scripts/fuzz-smoke.sh; then summary+=("fuzz smoke runs passed"); else failed+=("fuzz smoke runs"); fi
    return
  fi
  echo "== $where: build"
  if ! cmake --preset "$stage" >/dev/null || ! cmake --build --preset "$stage" --parallel "$jobs"; then
    failed+=("$stage: the build")
    return
  fi
  echo "== $where: tests"
  test_preset "$stage"
  echo "== $where: ended in $((SECONDS - started)) s"
}

for i in "${!stages[@]}"; do
  run_stage $((i + 1)) "${stages[$i]}"
  [ ${#failed[@]} -eq 0 ] || break
done
finish

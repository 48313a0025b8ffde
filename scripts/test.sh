#!/usr/bin/env bash
# Builds everything and runs every test, headless. Used by the README and by CI (.ci/run).
#   1. dev:     the debug build, warnings as errors, every test;
#   2. asan:    every test again under the address, leak and undefined-behaviour sanitizers;
#   3. tsan:    the threaded areas (touch frame, socket server and mail, named pipes, event bus, media,
#               stroke replay, the PDF export's workers) under the thread sanitizer;
#   4. release-check: the release preset's optimised build with warnings as errors, no test programs,
#               build only (the optimiser finds warnings the debug build does not);
#   5. the fuzz smoke runs, when scripts/fuzz-smoke.sh is there.
# Every stage runs to its end, whatever the stages before it did; the summary names each stage's result
# and every failing test, and the run fails when any stage failed. The GL pixel and feedback tests skip
# without EGL: the summary counts them, and where EGL is expected (WB_EXPECT_EGL=1, the default when
# CI=true) such a skip fails the run. The full log of a stage's tests is
# build/<preset>/Testing/Temporary/LastTest.log.
# WB_PRESET=<stage> runs that one stage only (dev, asan, tsan, release-check or fuzz-smoke); WB_JOBS=<n>
# builds and tests n at a time (default: every core).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
./deps/install.sh
export QT_QPA_PLATFORM=offscreen
jobs=${WB_JOBS:-$(nproc)}  # builds and tests side by side
expect_egl=${WB_EXPECT_EGL:-$([ "${CI:-}" = true ] && echo 1 || echo 0)}
readonly gl_skip_message='no EGL surfaceless OpenGL on this machine'

if [ -n "${WB_PRESET:-}" ]; then
  stages=("$WB_PRESET")
else
  stages=(dev asan tsan release-check)
  [ -f scripts/fuzz-smoke.sh ] && stages+=(fuzz-smoke)
fi
summary=()  # one line a stage: its result
failed=()   # "<stage>: <test>", or "<stage>: the build"

finish() {
  echo
  echo "== summary"
  for line in "${summary[@]}"; do echo "   $line"; done
  echo "   the tests' full logs: build/<preset>/Testing/Temporary/LastTest.log"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed:"
    for name in "${failed[@]}"; do echo "   $name"; done
    exit 1
  fi
  echo "== all passed in $SECONDS s"
}

# The failed tests whose output ends in the leak checker's own crash ("LeakSanitizer has encountered a
# fatal error": its tracer could not stop the threads), after the test itself passed: a fault of the tool
# on a loaded machine, not of the test. One name a line, from ctest's log.
sanitizer_tool_crashes() {
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); crashed = 0; next }
    /LeakSanitizer has encountered a fatal error/ { crashed = 1 }
    /^Test Failed\./ { if (crashed && name != "") print name }
  ' "$1"
}

# When every failed test of the last run failed only by the leak checker's own crash, runs those once
# more, alone (true, with the run's status in `rerun_status`); the first run's log is kept as
# FirstTest.log. False, and nothing run, otherwise.
rerun_tool_crashes() {
  local preset=$1 temporary=$2
  [ -f "$temporary/LastTest.log" ] && [ -f "$temporary/LastTestsFailed.log" ] || return 1
  local crashed failed_count
  crashed=$(sanitizer_tool_crashes "$temporary/LastTest.log" | sort -u)
  failed_count=$(wc -l <"$temporary/LastTestsFailed.log")
  [ -n "$crashed" ] && [ "$(echo "$crashed" | wc -l)" -eq "$failed_count" ] || return 1
  echo "== $preset: the leak checker itself crashed in: $(echo "$crashed" | paste -sd ' ') - running them again"
  cp "$temporary/LastTest.log" "$temporary/FirstTest.log"
  rm -f "$temporary/LastTestsFailed.log"
  local names
  names=$(echo "$crashed" | sed 's/[][\\.*^$()+?{}|]/\\&/g' | paste -sd '|')
  rerun_status=0
  ctest --preset "$preset" --timeout 600 -R "^($names)\$" || rerun_status=$?
  summary+=("$preset: $failed_count test(s) run again after the leak checker's own crash")
}

# Runs the preset's tests; the failures go to `failed`, the GL tests skipped for lack of EGL are counted.
# Tests that failed only by the leak checker's own crash run once more; they count as they end then.
test_preset() {
  local preset=$1 dir=build/$1 status=0
  local temporary=$dir/Testing/Temporary
  local log=$temporary/LastTest.log
  rm -f "$temporary/LastTestsFailed.log" "$temporary/LastTest.log"
  ctest --preset "$preset" --parallel "$jobs" --timeout 600 || status=$?
  if [ $status -ne 0 ] && rerun_tool_crashes "$preset" "$temporary"; then
    status=$rerun_status
    log=$temporary/FirstTest.log
  fi
  local gl_skipped=0
  [ -f "$log" ] && gl_skipped=$(grep -cxF "$gl_skip_message" "$log" || true)
  local failing=0
  if [ -f "$temporary/LastTestsFailed.log" ]; then
    while IFS= read -r entry; do
      failed+=("$preset: ${entry#*:}")
      failing=$((failing + 1))
    done <"$temporary/LastTestsFailed.log"
  elif [ $status -ne 0 ]; then
    failed+=("$preset: ctest ended with status $status")
  fi
  local line="$preset: build passed, tests "
  if [ $status -eq 0 ]; then line+=passed; else line+="FAILED ($failing failing)"; fi
  line+=", $gl_skipped GL test(s) skipped for lack of EGL"
  if [ "$gl_skipped" -gt 0 ] && [ "$expect_egl" = 1 ]; then
    line+=" (FAILED: EGL is expected)"
    failed+=("$preset: $gl_skipped GL test(s) skipped although EGL is expected (WB_EXPECT_EGL=1)")
  fi
  summary+=("$line")
}

run_stage() {
  local number=$1 stage=$2 started=$SECONDS
  local where="stage $number/${#stages[@]} ($stage)"
  if [ "$stage" = fuzz-smoke ]; then
    echo "== $where: fuzz smoke runs"
    if bash scripts/fuzz-smoke.sh; then
      summary+=("fuzz-smoke: passed in $((SECONDS - started)) s")
    else
      summary+=("fuzz-smoke: FAILED in $((SECONDS - started)) s")
      failed+=("fuzz-smoke: the fuzz smoke runs (their output is above)")
    fi
    return
  fi
  echo "== $where: build"
  if ! cmake --preset "$stage" >/dev/null || ! cmake --build --preset "$stage" --parallel "$jobs"; then
    summary+=("$stage: build FAILED in $((SECONDS - started)) s, no tests run")
    failed+=("$stage: the build")
    return
  fi
  if [ "$stage" = release-check ]; then
    summary+=("$stage: build passed (warnings as errors) in $((SECONDS - started)) s")
    return
  fi
  echo "== $where: tests"
  test_preset "$stage"
  summary[-1]+=", in $((SECONDS - started)) s"
  echo "== $where: ended in $((SECONDS - started)) s"
}

for i in "${!stages[@]}"; do
  run_stage $((i + 1)) "${stages[$i]}"
done
finish

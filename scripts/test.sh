#!/usr/bin/env bash
# Builds everything and runs every test, headless. Used by the README and by CI (.ci/run).
#   1. dev:     the debug build, warnings as errors, every test;
#   2. asan:    every test again under the address, leak and undefined-behaviour sanitizers;
#   3. tsan:    the threaded areas (touch frame, socket server and mail, named pipes, event bus, media,
#               stroke replay, the PDF export's workers, the classroom response system's polling thread)
#               under the thread sanitizer;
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
    echo "== FAILED in $SECONDS s"
    exit 1
  fi
  echo "== all passed in $SECONDS s"
}

# The failed tests whose output holds the leak checker's own crash ("LeakSanitizer has encountered a
# fatal error"), one name a line, from ctest's log. They stay failures: the summary only says so beside
# their names, since the fault is then in how the leak checker ran, not in what the test checked
# (testing/src/TestMain.cpp names the one known cause and the option that mends it).
sanitizer_tool_crashes() {
  awk '
    /^ *[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^ *[0-9]+\/[0-9]+ Testing: /, "", name); crashed = 0; next }
    /LeakSanitizer has encountered a fatal error/ { crashed = 1 }
    /^Test Failed\./ { if (crashed && name != "") print name }
  ' "$1"
}

# Runs the preset's tests; the failures go to `failed`, the GL tests skipped for lack of EGL are counted.
test_preset() {
  local preset=$1 dir=build/$1 status=0
  local temporary=$dir/Testing/Temporary
  local log=$temporary/LastTest.log
  rm -f "$temporary/LastTestsFailed.log" "$log"
  ctest --preset "$preset" --parallel "$jobs" --timeout 600 || status=$?
  local gl_skipped=0 tool_crashes=""
  if [ -f "$log" ]; then
    gl_skipped=$(grep -cxF "$gl_skip_message" "$log" || true)
    tool_crashes=$(sanitizer_tool_crashes "$log")
  fi
  local failing=0 entry name
  if [ -f "$temporary/LastTestsFailed.log" ]; then
    while IFS= read -r entry; do
      name=${entry#*:}
      if grep -qxF "$name" <<<"$tool_crashes"; then
        name+=" (the test passed; then the leak checker itself crashed at the process's end)"
      fi
      failed+=("$preset: $name")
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

#!/usr/bin/env bash
# Builds the fuzz targets with clang (the `fuzz` preset) and runs each one for a short, fixed time from
# its seed corpus in the tree. A crash, a sanitizer report, a leak or a hang fails the run, and the
# input that caused it is printed (base64) with the fuzzer's own log.
#
#   scripts/fuzz-smoke.sh [seconds per target, default 20]
# FUZZ_JOBS: how many targets run side by side (default: half the cores, at most 4).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seconds=${1:-20}
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 > 4 ? 4 : ($(nproc) / 2 > 0 ? $(nproc) / 2 : 1) ))}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${WB_JOBS:-$(nproc)}"

bin=build/fuzz/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/wb-fuzz-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# run_one <target> <corpus in the tree> [options]: new inputs go to a scratch folder, never into the tree.
run_one() {
  local target=$1 seeds=$2 out="$work/$1"
  shift 2
  mkdir -p "$out/corpus" "$out/crash"
  if "$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" \
      -artifact_prefix="$out/crash/" "$out/corpus" "$seeds" >"$out/log" 2>&1; then
    echo "$target: clean ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log" | grep -o '[0-9]*$') runs)"
    return 0
  fi
  echo "$target: FAILED"
  tail -n 60 "$out/log"
  local input
  for input in "$out"/crash/*; do
    [ -f "$input" ] || continue
    echo "--- input $(basename "$input") ($(stat -c %s "$input") bytes, base64):"
    base64 "$input"
  done
  return 1
}
export -f run_one
export bin work seconds

start=$(date +%s)
status=0
# (xargs would join a line ending in a blank to the next one)
sed 's/[[:space:]]*$//' "$bin/fuzz-targets.txt" | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ || status=1
echo "fuzz smoke: $(wc -l <"$bin/fuzz-targets.txt") targets, ${seconds}s each, $(( $(date +%s) - start ))s in all"
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets with clang (the `fuzz` preset), checks that every seed of every target is in
# that target's layout, then runs each target for a short, fixed time from its seed corpus in the tree.
# A seed out of its layout, a crash, a sanitizer report, a leak or a hang fails the run, and the input
# that caused it is printed (base64) with the fuzzer's own log.
#
#   scripts/fuzz-smoke.sh [seconds per target, default 20]
#   scripts/fuzz-smoke.sh --seeds          only the seed check
# FUZZ_JOBS: how many targets run side by side (default: half the cores, at most 4).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seeds_only=0
if [ "${1:-}" = --seeds ]; then
  seeds_only=1
  shift
fi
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

# The targets without a layout check (wbfuzz::Layout) of their own: their seeds are not checked.
unchecked=" fuzz_board_document fuzz_dib_to_24 fuzz_figure_stream "

# check_seeds <target> <corpus in the tree> [options]: each seed, run alone, must pass the target's first
# layout check, or be a deliberate refusal listed in <corpus>.refused (its name, then why) that the
# check refuses. Every name listed there must be a seed.
check_seeds() {
  local target=$1 seeds=$2 out="$work/seeds-$1" failed=0 seed name verdict listed
  shift 2
  case "$unchecked" in *" $target "*)
    echo "$target: seeds not checked (the target has no layout check)"
    return 0 ;;
  esac
  mkdir -p "$out"
  for seed in "$seeds"/*; do
    name=$(basename "$seed")
    rm -f "$out/verdict"
    if ! WB_FUZZ_LAYOUT="$out/verdict" "$bin/$target" -timeout=10 -rss_limit_mb=2048 "$@" "$seed" >"$out/log" 2>&1; then
      echo "$target: seed $name FAILED to run"
      tail -n 40 "$out/log"
      failed=1
      continue
    fi
    verdict=$(cat "$out/verdict" 2>/dev/null || echo "no verdict")
    listed=$(awk -v n="$name" '$1 == n' "$seeds.refused" 2>/dev/null)
    if { [ "$verdict" = read ] && [ -z "$listed" ]; } || { [ "$verdict" = refused ] && [ -n "$listed" ]; }; then
      continue
    fi
    echo "$target: seed $name: $verdict${listed:+, though listed as a refusal}"
    failed=1
  done
  if [ -f "$seeds.refused" ]; then
    for name in $(awk 'NF { print $1 }' "$seeds.refused"); do
      [ -f "$seeds/$name" ] || { echo "$target: $seeds.refused lists $name, which is not a seed"; failed=1; }
    done
  fi
  [ $failed = 0 ] && echo "$target: $(ls "$seeds" | wc -l) seeds in its layout"
  return $failed
}
export -f run_one check_seeds
export bin work seconds unchecked

start=$(date +%s)
status=0
# (xargs would join a line ending in a blank to the next one)
sed 's/[[:space:]]*$//' "$bin/fuzz-targets.txt" | xargs -P "$jobs" -L 1 bash -c 'check_seeds "$@"' _ || status=1
echo "seed check: $(( $(date +%s) - start ))s"
if [ $seeds_only = 1 ]; then
  exit $status
fi
sed 's/[[:space:]]*$//' "$bin/fuzz-targets.txt" | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ || status=1
echo "fuzz smoke: $(wc -l <"$bin/fuzz-targets.txt") targets, ${seconds}s each, $(( $(date +%s) - start ))s in all"
exit $status

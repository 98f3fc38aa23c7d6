#!/usr/bin/env bash
# Every benchmark pair of the goals in bench/README.md, on one build: the tool's commands as
# whole processes beside their floors (600, 6000 and 60000 cards), the start-up to the first
# computed card beside a bare Qt window, and 500 pay sheets into PDF beside QPainter alone.
# Each prints its ratios with the goal beside them. Needs nothing but the build and Debian's
# own tools (bash, coreutils, awk).
#
# Usage: bench/run.sh BUILD_FOLDER [RUNS]
#   BUILD_FOLDER: a build with the benchmarks (the default) and, for the start-up and the pay
#   sheets, the windows; RUNS: rounds of each whole-process case (default 11).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?usage: bench/run.sh BUILD_FOLDER [RUNS]}" && pwd)
runs=${2:-11}
for program in rokuvane-tool rokuvane_process_bench rokuvane_durable_copy rokuvane_plain_read \
  rokuvane_plain_write; do
  if [ ! -x "$build/$program" ]; then
    echo "run.sh: $build/$program is missing: build the benchmarks first" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
git -C "$here" log -1 --format='== sources at %h %s' 2>/dev/null || true

# The year folders, written side by side with the stamped sample: 50, 500 and 5000 employees
# with 12 months of cards each.
pids=()
for employees in 50 500 5000; do
  "$build/rokuvane_process_bench" prepare "$work/e$employees" "$employees" >/dev/null &
  pids+=($!)
done
wait "${pids[@]}"

echo
echo "== Whole processes beside their floors"
"$build/rokuvane_process_bench" "$runs" "$work/e50" "$work/e500" "$work/e5000"

echo
echo "== Start-up to the first computed card"
if [ -x "$build/rokuvane_startup_bench" ]; then
  "$here/startup/measure.sh" "$build" "$((runs * 2))" "$work/e500" "$work/e5000"
else
  echo "(not built: the windows are off in this build)"
fi

echo
echo "== 500 pay sheets into PDF"
if [ -x "$build/rokuvane_print_bench" ]; then
  "$build/rokuvane_print_bench" --benchmark_repetitions=7 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
else
  echo "(not built: the windows are off in this build)"
fi

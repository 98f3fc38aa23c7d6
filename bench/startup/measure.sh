#!/usr/bin/env bash
# Start-up from process launch to the first card shown, on the sample company and on a company
# of 500 employees with a full year of cards, beside the start-up of a bare Qt window (empty,
# and with one line of text in the program's font). Each case runs as a fresh process, once to
# warm the caches and then RUNS times; the median is printed.
#
# Usage: bench/startup/measure.sh BUILD_FOLDER [RUNS]
#   BUILD_FOLDER holds rokuvane_startup_bench, rokuvane-tool and the shipped tables.
# Without DISPLAY the windows are made on the offscreen platform.
set -euo pipefail
build=$(cd "${1:?usage: measure.sh BUILD_FOLDER [RUNS]}" && pwd)
runs=${2:-20}
bench="$build/rokuvane_startup_bench"
tool="$build/rokuvane-tool"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A program directory whose settings file names `company`.
program_for() {
  local program="$work/$1" company="$2"
  mkdir -p "$program"
  cp "$build/gensen.dat" "$build/Koyo0104.dat" "$program/"
  printf '[Main]\r\npath=%s/\r\nVer=131\r\n' "$company" >"$program/rokuvane.ini"
  echo "$program"
}

year=2024
"$tool" sample --out "$work/sample" --year "$year" >/dev/null
"$tool" recompute --company "$work/sample" --year "$year" --today "$year-05-10" >/dev/null
sample_program=$(program_for sample-program "$work/sample")
"$bench" prepare "$work/large" 500 >/dev/null
large_program=$(program_for large-program "$work/large")

median() { sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print v[m] }'; }

measure() {
  "$@" "$(date +%s%N)" >/dev/null  # warm-up
  for _ in $(seq "$runs"); do
    "$@" "$(date +%s%N)"
  done | median
}

bare=$(measure "$bench" bare)
text=$(measure "$bench" text)
sample=$(measure "$bench" card "$sample_program")
large=$(measure "$bench" card "$large_program")
ratio() { awk -v a="$1" -v b="$bare" 'BEGIN { printf "%.2f", a / b }'; }

echo "platform: ${QT_QPA_PLATFORM:-xcb}, median of $runs runs (ms from launch to first paint)"
printf '%-40s %8s ms\n' "bare Qt window" "$bare"
printf '%-40s %8s ms  (%sx)\n' "bare Qt window with one text" "$text" "$(ratio "$text")"
printf '%-40s %8s ms  (%sx)\n' "sample company, first card" "$sample" "$(ratio "$sample")"
printf '%-40s %8s ms  (%sx)\n' "500 employees, 6000 cards, first card" "$large" "$(ratio "$large")"

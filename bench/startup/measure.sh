#!/usr/bin/env bash
# Start-up from process launch to the first computed card shown, on the sample company and on
# companies of 500 and 5000 employees with a full year of cards, beside the start-up of a bare
# Qt window (empty; with one line of text in the program's font; with a grid of a month's
# stamps). Every case runs as a fresh process, once in turn per round: one warm-up round, then
# RUNS rounds. Printed are the medians of the time to the first paint and of the peak resident
# memory, their ratios to the empty window, and the goals beside them.
#
# Usage: bench/startup/measure.sh BUILD_FOLDER [RUNS [COMPANY_500 COMPANY_5000]]
#   BUILD_FOLDER holds rokuvane_startup_bench, rokuvane-tool and the shipped tables.
#   COMPANY_500 and COMPANY_5000 are company folders written by
#   `rokuvane_startup_bench prepare DIR 500` (and 5000); without them they are written here.
# Without DISPLAY the windows are made on the offscreen platform.
set -euo pipefail
build=$(cd "${1:?usage: measure.sh BUILD_FOLDER [RUNS [COMPANY_500 COMPANY_5000]]}" && pwd)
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
if [ $# -ge 4 ]; then
  company_500=$(cd "$3" && pwd)
  company_5000=$(cd "$4" && pwd)
else
  company_500="$work/e500"
  company_5000="$work/e5000"
  "$bench" prepare "$company_500" 500 >/dev/null &
  pid_500=$!
  "$bench" prepare "$company_5000" 5000 >/dev/null &
  wait "$pid_500" $!
fi

names=(bare text grid sample e500 e5000)
labels=("bare Qt window" "bare Qt window with one text" "bare Qt window with a grid"
  "sample company, first card" "500 employees, 6000 cards" "5000 employees, 60000 cards")
declare -A command=(
  [bare]="$bench bare"
  [text]="$bench text"
  [grid]="$bench grid"
  [sample]="$bench card $(program_for sample-program "$work/sample")"
  [e500]="$bench card $(program_for e500-program "$company_500")"
  [e5000]="$bench card $(program_for e5000-program "$company_5000")"
)

# Round 0 warms the caches; each round runs every case once, in turn. (The program folders
# have no spaces: mktemp's.)
for round in $(seq 0 "$runs"); do
  for name in "${names[@]}"; do
    # Qt's notes go to a log of the case, shown when the case fails.
    # shellcheck disable=SC2086
    if ! line=$(${command[$name]} "$(date +%s%N)" 2>>"$work/$name.log"); then
      echo "measure.sh: the case \"$name\" failed:" >&2
      cat "$work/$name.log" >&2
      exit 1
    fi
    if [ "$round" -gt 0 ]; then echo "$line" >>"$work/$name.runs"; fi
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A time peak
for name in "${names[@]}"; do
  time[$name]=$(cut -d' ' -f1 "$work/$name.runs" | median)
  peak[$name]=$(cut -d' ' -f2 "$work/$name.runs" | median)
done

# The goals: at most 1.5 x the bare window's time, and a peak of at most 1.2 x its peak
# + 12 MiB.
goal() {
  awk -v t="${time[$1]}" -v p="${peak[$1]}" -v bt="${time[bare]}" -v bp="${peak[bare]}" 'BEGIN {
    printf "<= 1.5 x: %s; <= 1.2 x + 12 MiB (%.1f): %s",
      (t <= 1.5 * bt ? "met" : "NOT MET"), 1.2 * bp + 12, (p <= 1.2 * bp + 12 ? "met" : "NOT MET")
  }'
}

read -r load_average _ </proc/loadavg
echo "platform: ${QT_QPA_PLATFORM:-xcb}; $runs rounds after a warm-up, medians; load average" \
  "(1 min) $load_average at the end"
# Every case maps what the bench links at start; the program's figure beside it says whether
# that is still what the program maps (its printing and help are modules loaded later).
libraries() { ldd "$1" | wc -l; }
if [ -x "$build/rokuvane" ]; then
  echo "shared libraries at start: $(libraries "$bench") (the program: $(libraries "$build/rokuvane"))"
fi
printf '%-32s %9s %6s %9s %6s %6s  %s\n' "case" "first ms" "x bare" "peak MiB" "x bare" "x grid" \
  "goal (time; peak)"
for i in "${!names[@]}"; do
  name=${names[$i]}
  what=""
  case $name in sample | e500 | e5000) what=$(goal "$name") ;; bare) what="(floor)" ;; esac
  awk -v l="${labels[$i]}" -v t="${time[$name]}" -v p="${peak[$name]}" -v bt="${time[bare]}" \
    -v bp="${peak[bare]}" -v gt="${time[grid]}" -v w="$what" \
    'BEGIN { printf "%-32s %9.2f %6.2f %9.1f %6.2f %6.2f  %s\n", l, t, t / bt, p, p / bp, t / gt, w }'
done

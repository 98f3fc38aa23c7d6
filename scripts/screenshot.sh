#!/usr/bin/env bash
# Takes docs/main-window.png: the main window on an April card of the sample company, on a
# virtual 1366x768 screen (Xvfb). The program runs from a temporary program directory of its
# own, so the settings file and company of build/ are left alone; the date is fixed with
# faketime so that April 2010, the month of the sample cards, is the month shown.
# Usage: scripts/screenshot.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh xvfb imagemagick faketime x11-utils

build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKUVANE_BUILD_UI=ON
# The tables too: without them the sample month has no tax or insurance to show.
cmake --build "$build" -j "$(nproc)" --target rokuvane rokuvane-tool rokuvane_tables

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  # The program first, so that it does not see its display go away.
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

program="$work/program"
mkdir -p "$program"
cp "$build/rokuvane" "$program/"
for table in gensen.dat Koyo0104.dat; do
  if [ -e "$build/$table" ]; then cp "$build/$table" "$program/"; fi
done
if [ -d "$build/help" ]; then cp -r "$build/help" "$program/"; fi

year=2010
"$build/rokuvane-tool" sample --out "$program/Sample" --year "$year" >/dev/null
"$build/rokuvane-tool" recompute --company "$program/Sample" --year "$year" --today "$year-05-10" \
  >/dev/null
printf '[Main]\r\npath=%s/\r\nVer=131\r\n' "$program/Sample" >"$program/rokuvane.ini"

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
  if xwininfo -root >/dev/null 2>&1; then break; fi
  sleep 0.1
done

# The clock runs on from the fixed start; the program itself is the process started here, so
# that it can be ended before the display.
libfaketime=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n 1)
LD_PRELOAD="$libfaketime" FAKETIME='@2010-04-20 10:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$program/rokuvane" &
program_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Rokuvane Ver/ { print $1; exit }')
  if [ -n "$window" ]; then break; fi
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "screenshot.sh: the main window did not appear" >&2
  exit 1
fi
# Let the first card load and paint.
sleep 2

mkdir -p docs
import -window "$window" docs/main-window.png
echo "Wrote $top/docs/main-window.png"

#!/usr/bin/env bash
# Takes docs/main-window.png: the main window on the sample company as run.sh first shows it, on
# a virtual 1366x768 screen (Xvfb): the computed card of the month the window opens on today.
# The program runs from a temporary program directory of its own, so the settings file and
# company of build/ are left alone.
# Usage: scripts/screenshot.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh xvfb imagemagick x11-utils

build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKUVANE_BUILD_UI=ON
# The tables too: the sample's cards are computed with them.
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
# The modules it loads when printing or the help is first used (the default printer is asked for
# once the first card is painted).
for module in "$build"/rokuvane-*.so; do
  if [ -e "$module" ]; then cp "$module" "$program/"; fi
done
for table in gensen.dat Koyo0104.dat; do
  if [ -e "$build/$table" ]; then cp "$build/$table" "$program/"; fi
done
for folder in withholding employment_insurance help; do
  if [ -d "$build/$folder" ]; then cp -r "$build/$folder" "$program/"; fi
done

# Computed with the tables of the program that shows it; its last month is the one the window
# opens on today.
"$build/rokuvane-tool" sample --out "$program/Sample" --program-dir "$program" >/dev/null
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

# The program itself is the process started here, so that it can be ended before the display.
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

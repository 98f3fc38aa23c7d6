#!/usr/bin/env bash
# Takes docs/main-window.png: the main window on the sample company as run.sh first shows it, on
# a virtual 1366x768 screen (Xvfb): the computed card of the month the window opens on today.
# The program runs from a temporary program directory of its own, so the settings file and
# company of build/ are left alone.
#
# With --keys, the keys are typed into the main window first (xdotool key names, one argument
# each: "alt+m" opens the employee master), and the picture is of the window whose title holds
# --window once it shows, after --then's keys are typed into it (a word click:X,Y clicks at that
# point of the window); --out names the picture.
# Usage: scripts/screenshot.sh [build folder, default build]
#          [--keys "KEY ..." --window TITLE [--then "KEY ..." [--shot TITLE]] --out FILE]
# --shot takes the picture of the window of that title that --then's keys opened instead.
# Example: scripts/screenshot.sh build --keys "alt+m" --window "従業員ﾏｽﾀｰ" \
#            --out docs/screens/fjyu.png
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

build=build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  build=$1
  shift
fi
keys=""
title=""
then_keys=""
shot=""
out="docs/main-window.png"
while [ $# -gt 0 ]; do
  case "$1" in
    --keys) keys=$2; shift 2 ;;
    --window) title=$2; shift 2 ;;
    --then) then_keys=$2; shift 2 ;;
    --shot) shot=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "screenshot.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -n "$keys" ] && [ -z "$title" ]; then
  echo "screenshot.sh: --keys needs --window" >&2
  exit 2
fi

extra=(xvfb imagemagick x11-utils)
# A window manager gives the opened window the focus the keys go to.
if [ -n "$keys" ]; then extra+=(xdotool openbox); fi
bash scripts/install-deps.sh "${extra[@]}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKUVANE_BUILD_UI=ON
# The tables and the rule folders too: the sample's cards are computed with them.
cmake --build "$build" -j "$(nproc)" --target rokuvane rokuvane-tool rokuvane_tables rokuvane_rules

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
program_pid=""
cleanup() {
  # The program first, so that it does not see its display go away.
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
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
for folder in withholding employment_insurance social_insurance minimum_wage year_end help; do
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

if [ -n "$keys" ]; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
fi

# The program itself is the process started here, so that it can be ended before the display.
"$program/rokuvane" &
program_pid=$!

# The id of the first window whose title holds $1, waited for up to ten seconds.
find_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -z "$id" ]; then
      id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1" 'index($0, t) { print $1; exit }')
    fi
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

if ! window=$(find_window "Rokuvane Ver"); then
  echo "screenshot.sh: the main window did not appear" >&2
  exit 1
fi
# Let the first card load and paint.
sleep 2

if [ -n "$keys" ]; then
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  # shellcheck disable=SC2086 # one key name per word
  xdotool key --delay 200 $keys
  if ! window=$(find_window "$title"); then
    echo "screenshot.sh: no window titled $title appeared" >&2
    exit 1
  fi
  sleep 1
  if [ -n "$then_keys" ]; then
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    for key in $then_keys; do
      case "$key" in
        # A click at a point of the window (a tab to show): click:X,Y.
        click:*)
          point=${key#click:}
          xdotool mousemove --window "$window" "${point%,*}" "${point#*,}" click 1
          ;;
        *) xdotool key "$key" ;;
      esac
      sleep 0.2
    done
    sleep 1
    if [ -n "$shot" ]; then
      if ! window=$(find_window "$shot"); then
        echo "screenshot.sh: no window titled $shot appeared" >&2
        exit 1
      fi
      sleep 1
    fi
  fi
fi

mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "Wrote $out"

#!/usr/bin/env bash
# Checks that the program takes Japanese input through fcitx5 (with Mozc): started under a
# virtual screen with QT_IM_MODULE=fcitx, the program must have loaded Qt's fcitx5 input
# context. Typing through Mozc itself needs a desktop session and is not tried here.
# Usage: scripts/check-input-method.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=${1:-build}

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$program_pid" ]; then wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  if DISPLAY=":$display" xwininfo -root >/dev/null 2>&1; then break; fi
  sleep 0.1
done

# A program directory of its own: the program starts with its first-run question and waits.
cp "$build/rokuvane" "$work/"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx "$work/rokuvane" >"$work/log" 2>&1 &
program_pid=$!

plugin=libfcitx5platforminputcontextplugin.so
for _ in $(seq 100); do
  if grep -q "$plugin" "/proc/$program_pid/maps" 2>/dev/null; then
    echo "check-input-method.sh: the program loaded Qt's fcitx5 input context"
    exit 0
  fi
  if ! kill -0 "$program_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "check-input-method.sh: the program did not load $plugin (QT_IM_MODULE=fcitx)" >&2
cat "$work/log" >&2
exit 1

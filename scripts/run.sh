#!/usr/bin/env bash
# Installs the packages, builds the program and starts it (build/ is the program directory).
# The very first time, before any settings file or sample exists there, it writes the sample
# company build/Sample, with computed cards of every month of this year up to the month the
# main window opens on today, and a settings file that points at it, so the first window shows
# a working card. Once build/rokuvane.ini is removed, the program asks for
# its company folder as on a real first run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# A window needs a screen and someone to answer it: refuse early and say why, instead of
# failing inside Qt or waiting forever on an invisible window (as under CI).
no_display() {
  echo "run.sh: $1" >&2
  echo "run.sh: Rokuvane is a desktop program; start it in a desktop session" \
    "(bash scripts/test.sh runs the tests without a display)." >&2
  exit 1
}
case "${QT_QPA_PLATFORM:-}" in
  offscreen* | minimal*)
    no_display "QT_QPA_PLATFORM=$QT_QPA_PLATFORM shows no window to work in."
    ;;
  "")
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      no_display "no display: neither DISPLAY nor WAYLAND_DISPLAY is set."
    fi
    ;;
esac

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKUVANE_BUILD_UI=ON
cmake --build build -j "$(nproc)"

settings=build/rokuvane.ini
sample=build/Sample
if [ ! -e "$settings" ] && [ ! -e "$sample" ]; then
  build/rokuvane-tool sample --out "$sample"
  # The settings file is in code page 932 with CR LF line ends, as the program writes it.
  printf '[Main]\r\npath=%s/\r\nVer=131\r\n' "$top/$sample" | iconv -f UTF-8 -t CP932 >"$settings"
  echo "Wrote the sample company $top/$sample and $top/$settings."
fi

exec build/rokuvane

#!/usr/bin/env bash
# Remakes the PNG icons from icons/rokuvane.svg (needs rsvg-convert, Debian's librsvg2-bin).
# The PNGs are kept in the repository so that a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" rokuvane.svg -o "rokuvane-$size.png"
done

#!/usr/bin/env bash
# Installs the packages, builds everything (with the core under the sanitizers too), runs
# every test through ctest (with a CUPS server and a cups-pdf queue for the printer), checks the
# Debian package (scripts/package-check.sh), and runs each fuzz target for a few seconds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/check-format.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKUVANE_BUILD_UI=ON \
  -DROKUVANE_WERROR=ON
cmake --build build -j "$jobs"
# The program takes Japanese input through fcitx5 (on a virtual screen).
bash scripts/check-input-method.sh build
# The printer's tests print to a cups-pdf queue on a CUPS server of this machine.
source scripts/cups-pdf-queue.sh
trap stop_cups_pdf_queue EXIT
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
stop_cups_pdf_queue
# The Debian package: built, installed on this machine, started once and removed.
bash scripts/package-check.sh build

# The plain layers once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROKUVANE_BUILD_UI=OFF \
  -DROKUVANE_SANITIZE=ON -DROKUVANE_BUILD_BENCH=OFF -DROKUVANE_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The fuzz targets, built with clang in a folder of their own, each run for a few seconds on its
# seeds (well under a minute in all); a finding fails the run. fuzz/README.md tells more.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROKUVANE_BUILD_FUZZ=ON -DROKUVANE_SANITIZE=ON -DROKUVANE_BUILD_UI=OFF -DROKUVANE_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target rokuvane_fuzz
bash fuzz/run.sh build-fuzz 7

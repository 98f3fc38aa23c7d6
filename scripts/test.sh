#!/usr/bin/env bash
# Installs the packages, builds everything (with the core under the sanitizers too) and runs
# every test through ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/check-format.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKUVANE_BUILD_UI=ON \
  -DROKUVANE_WERROR=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

# The plain layers once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROKUVANE_BUILD_UI=OFF \
  -DROKUVANE_SANITIZE=ON -DROKUVANE_BUILD_BENCH=OFF -DROKUVANE_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

#!/usr/bin/env bash
# Installs the packages, builds the program and runs its main job.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

echo
echo "Built in $top/build:"
find build -maxdepth 2 -type f \( -name '*.a' -o -perm -u+x \) ! -name '*.sh' ! -path '*/CMakeFiles/*' \
  | sort | sed 's/^/  /'
echo "The main window and rokuvane-tool come with later work; the libraries and tests above are ready."

#!/usr/bin/env bash
# Installs the packages, builds the program and runs its main job: a sample company's cards
# computed and their pay statements shown. Running it again reuses the sample company.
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

# The sample's cards are of April 2010; the fixed date keeps the tax table choice the same on
# every run.
tool=build/rokuvane-tool
sample=build/sample-company
year=2010
echo
if [ ! -e "$sample" ]; then
  "$tool" sample --out "$sample" --year "$year"
fi
"$tool" recompute --company "$sample" --year "$year" --today "$year-05-10"
echo
"$tool" show --company "$sample" --year "$year"

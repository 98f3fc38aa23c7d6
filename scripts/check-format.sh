#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what the project's .clang-format makes of
# it; prints the files. `clang-format -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/rokuvane-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/rokuvane-format.$$ | cut -d: -f1 | sort -u >&2
  rm -f /tmp/rokuvane-format.$$
  echo "check-format.sh: the files above need clang-format" >&2
  exit 1
fi
rm -f /tmp/rokuvane-format.$$

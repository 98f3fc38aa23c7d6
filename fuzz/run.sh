#!/usr/bin/env bash
# Runs each fuzz target for a while on its seeds, one after the other, and fails on the first
# finding (a crash, a broken promise, a leak or a hang), keeping the input that found it in
# BUILD/fuzz-artifacts/<target>/.
#
# Usage: fuzz/run.sh BUILD SECONDS [TARGET...]   (targets: pay profile rates cards folders tool)
# BUILD is the fuzz build folder after `cmake --build BUILD --target rokuvane_fuzz`.
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(pay profile rates cards folders tool)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/rokuvane-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT

for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts" "$work/$target/tmp"
  log="$work/$target/log"
  # The targets write their files below TMPDIR only; -runs bounds a run that is fast.
  if ! TMPDIR="$work/$target/tmp" "$build/rokuvane_fuzz_$target" "$work/$target/corpus" \
    "$build/fuzz-seeds/$target" -max_total_time="$seconds" -runs=100000000 -timeout=25 \
    -artifact_prefix="$work/$target/artifacts/" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 60 "$log"
    mkdir -p "$build/fuzz-artifacts/$target"
    cp -r "$work/$target/artifacts/." "$build/fuzz-artifacts/$target/"
    echo "fuzz/run.sh: rokuvane_fuzz_$target found a fault; input kept in $build/fuzz-artifacts/$target/" >&2
    exit 1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+).*/\1/')
  echo "rokuvane_fuzz_$target: ${executions:-?} executions in ${seconds} s, ${coverage:-?}, no finding"
done

#!/bin/sh
# Runs every fuzz target built in FUZZ_BUILD (make fuzz) for SECONDS each,
# starting from its saved corpus. New inputs go to FUZZ_BUILD/corpus/TARGET,
# never into the tree; a failing input is written to FUZZ_BUILD/crashes/ and
# belongs, once mended, in tests/fuzz/CONCERN/crashes/TARGET, which the host
# tests replay. Usage: tests/fuzz/run.sh FUZZ_BUILD [SECONDS]
set -eu
build="${1:?usage: run.sh FUZZ_BUILD [SECONDS]}"
seconds="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$build/crashes"
status=0
for binary in "$build"/fuzz/fuzz_*; do
  [ -x "$binary" ] || continue
  target="${binary##*/fuzz_}"
  saved="$(dirname "$(ls -d "$here"/*/fuzz_"$target".cpp)")"
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "fuzz_$target: ${seconds}s"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$build/crashes/${target}-" "$work" "$saved/corpus/$target" \
      >"$build/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target found a failure; see $build/fuzz_$target.log" >&2
    tail -40 "$build/fuzz_$target.log" >&2
    status=1
  fi
done
exit $status

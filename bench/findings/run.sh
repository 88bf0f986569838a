#!/bin/sh
# Folder findings over a generated index of 200,000 audio files in 20,000
# folders, in Node: time of the best of RUNS (default 3) and peak memory.
# Usage: bench/findings/run.sh [BENCH]  (the benchmarks' folder; default build-bench; the bundle goes in BENCH/findings)
#        FINDINGS_TRACKS (default 10000) sets the number of track folders, for profiling smaller trees.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
work="$(bench_folder "${1:-}")/findings"
mkdir -p "$work"
cd "$root"
npx rolldown "$here/findings.ts" --platform node --format esm --file "$work/findings.mjs" >/dev/null
node --max-old-space-size=8192 "$work/findings.mjs" "${RUNS:-3}"

#!/bin/sh
# Folder findings over a generated index of 200,000 audio files in 20,000
# folders, in Node: time of the best of RUNS (default 3) and peak memory.
# Usage: bench/findings/run.sh [BUILD_FOLDER]  (the bundle goes in BUILD_FOLDER/bench-findings; default build)
#        FINDINGS_TRACKS (default 10000) sets the number of track folders, for profiling smaller trees.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
case "${1:-build}" in /*) build="${1:-build}" ;; *) build="$root/${1:-build}" ;; esac
work="$build/bench-findings"
mkdir -p "$work"
cd "$root"
npx rolldown "$here/findings.ts" --platform node --format esm --file "$work/findings.mjs" >/dev/null
node --max-old-space-size=8192 "$work/findings.mjs" "${RUNS:-3}"

#!/bin/bash
# Folder findings over a generated index of 200,000 audio files in 20,000
# folders. In Node: the rules' time, best of RUNS (default 3), beside the time
# of reading each name once, the files check at start, and peak memory.
# Then in headless Chromium on the browser shell, with the benchmark page
# (page/) embedded in place of the interface: the same index sent through the
# scan worker, for findings and for a files check at start, with the longest the
# main thread was held meanwhile.
# Usage: bench/findings/run.sh [BENCH]  (the benchmarks' folder; default build-bench; the bundle goes in BENCH/findings)
#        BENCH_PROFILE=1 adds where the time of one call goes in Node, per phase of the rules.
#        FINDINGS_TRACKS (default 10000) sets the number of track folders in Node, for profiling smaller trees.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
work="$bench/findings"
mkdir -p "$work"
cd "$root"  # node finds vite, playwright-core and ws here
npx rolldown "$here/findings.ts" --platform node --format esm --file "$work/findings.mjs" >/dev/null
node --max-old-space-size=8192 "$work/findings.mjs" "${RUNS:-3}"
build_page_host findings "$here/vite.config.mjs"
node "$here/measure.mjs" "$build/quillmar"

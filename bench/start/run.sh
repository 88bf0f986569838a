#!/bin/bash
# The start benchmark: the built interface with a probe put ahead of its own
# scripts (probe.ts), embedded in the host; then the desktop shell's time from
# its spawn to the first answered command, on an empty home (goal under 400
# ms) and on the generated 10,000-track catalogue (goal under 500 ms), on an
# Xvfb of its own.
#   usage: bench/start/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
page="$bench/start/page"
rm -rf "$page" && mkdir -p "$bench/start" && cp -r "$root/dist" "$page"
cd "$root"  # node finds rolldown, playwright-core and ws here
npx rolldown "$here/probe.ts" --platform browser --format iife --file "$page/start-probe.js" >/dev/null
sed -i 's|<head>|<head><script src="/start-probe.js"></script>|' "$page/index.html"
build=$(build_bench_host "$bench" "$page")
bundle_measure start
xvfb-run -a -s "-screen 0 1920x1080x24" node "$bench/start/measure.mjs" "$build/quillmar" "$bench/start/work"

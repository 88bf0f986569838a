#!/bin/bash
# The status benchmark: builds the host with the benchmark page (page/)
# embedded in place of the interface, fills a fresh catalogue with 10,000
# tracks on 40 platforms, and in headless Chromium times "Set status…" on
# 5,000 tracks × 10 platforms whose rows were removed, and the commit of a
# 500-cell paint stroke.
#   usage: bench/status/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
page="$bench/status/page"

cd "$root"  # node finds vite, playwright-core and ws here
BENCH_PAGE_OUT="$page" npx vite build --config "$here/vite.config.mjs"
build=$(build_bench_host "$bench" "$page")
node "$here/measure.mjs" "$build/quillmar" "$bench/status/work"

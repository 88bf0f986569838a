#!/bin/bash
# The load benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, fills a fresh catalogue with 10,000 tracks on 40
# platforms, and times reloadCatalog in headless Chromium beside the raw
# selects of the same statements.
#   usage: bench/load/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
page="$bench/load/page"

cd "$root"  # node finds vite, playwright-core and ws here
BENCH_PAGE_ROOT="$here/page" BENCH_PAGE_OUT="$page" npx vite build --config "$here/../common/page.vite.config.mjs"
build=$(build_bench_host "$bench" "$page")
node "$here/measure.mjs" "$build/quillmar" "$bench/load/work"

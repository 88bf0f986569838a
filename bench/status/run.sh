#!/bin/bash
# The status benchmark: builds the host with the benchmark page (page/)
# embedded in place of the interface, fills a fresh catalogue with 10,000
# tracks on 40 platforms, and in headless Chromium times "Set status…" on
# 5,000 tracks × 10 platforms whose rows were removed, and the commit of a
# 500-cell paint stroke.
#   usage: bench/status/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")

cd "$root"  # node finds vite, playwright-core and ws here
build_page_host status "$here/vite.config.mjs"
node "$here/measure.mjs" "$build/quillmar" "$bench/status/work"

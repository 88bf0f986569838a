#!/bin/bash
# The load benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, fills a fresh catalogue with 10,000 tracks on 40
# platforms, and times reloadCatalog in headless Chromium and in the desktop
# shell beside the raw selects of the same statements.
#   usage: bench/load/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")

cd "$root"  # node finds vite, playwright-core and ws here
build_page_host load "$here/../common/page.vite.config.mjs" "$here/page"
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$bench/load/work"

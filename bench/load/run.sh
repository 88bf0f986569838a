#!/bin/bash
# The load benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, fills a fresh catalogue with 10,000 tracks on 40
# platforms, and times reloadCatalog in headless Chromium beside the raw
# selects of the same statements.
#   usage: bench/load/run.sh [BUILD_DIR]   (default: build-bench-load in the repository)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/build.sh"
build=${1:-$root/build-bench-load}

cd "$root"  # node finds vite, playwright-core and ws here
BENCH_PAGE_OUT="$build/page" npx vite build --config "$here/vite.config.mjs"
build_host_serving "$build" "$build/page"
node "$here/measure.mjs" "$build/quillmar" "$build/bench-work"

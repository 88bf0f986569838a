#!/bin/bash
# The load benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, fills a fresh catalogue with 10,000 tracks on 40
# platforms, and times reloadCatalog in headless Chromium beside the raw
# selects of the same statements.
#   usage: bench/load/run.sh [BUILD_DIR]   (default: build-bench-load in the repository)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:-$repo/build-bench-load}

# The SQLite amalgamation: the main build's copy when there is one.
sqlite="$repo/build/sqlite"
if [ ! -f "$sqlite/sqlite3.c" ]; then
  "$repo/tools/fetch-sqlite.sh" "$build"
  sqlite="$build/sqlite"
fi

cd "$repo"  # node finds vite, playwright-core and ws here
BENCH_PAGE_OUT="$build/page" npx vite build --config "$here/vite.config.mjs"
cmake -S "$repo" -B "$build" -DQUILLMAR_TESTS=OFF -DQUILLMAR_SQLITE_DIR="$sqlite" \
  -DQUILLMAR_DIST_DIR="$build/page" >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillmar >/dev/null
node "$here/measure.mjs" "$build/quillmar" "$build/bench-work"

#!/bin/bash
# The card benchmark: builds the host with the interface embedded, makes the
# generated 10,000-track catalogue with 50,000 tag links in a home of its own,
# and times from selecting a track in the Library to its card painted.
#   usage: bench/card/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
mkdir -p "$bench/card"

cd "$root"  # node finds playwright-core and ws here
build=$(build_bench_host "$bench")
npx rolldown "$here/measure.ts" --platform node --format esm -e playwright-core -e ws --file "$bench/card/measure.mjs" >/dev/null
node "$bench/card/measure.mjs" "$build/quillmar" "$bench/card/work"

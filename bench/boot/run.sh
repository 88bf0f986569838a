#!/bin/bash
# The boot benchmark: builds the host with the interface embedded, makes the
# generated 10,000-track catalogue in a home of its own, and times each start
# from the process start to the Library's first painted row, beside the time
# to the first answered command.
#   usage: bench/boot/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
mkdir -p "$bench/boot"

cd "$root"  # node finds playwright-core and ws here
build=$(build_bench_host "$bench")
npx rolldown "$here/measure.ts" --platform node --format esm -e playwright-core -e ws --file "$bench/boot/measure.mjs" >/dev/null
node "$bench/boot/measure.mjs" "$build/quillmar" "$bench/boot/work"

#!/bin/bash
# The boot benchmark: builds the host with the interface embedded, makes the
# generated 10,000-track catalogue in a home of its own, and times each start
# from the process start to the Library's first painted row, beside the time
# to the first answered command. Then the host's launch backup on that
# catalogue, split into its phases, and the floors: the same shells starting
# programs built around the Library's first screenful, as a plain page and as
# a static page of the app's own DOM, styles and fonts.
#   usage: bench/boot/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
measure_bundled boot
work="$bench/boot/work"

"$(build_bench_program "$bench" launch_copy_bench)/launch_copy_bench" "$work/home"

# Each floor program keeps the tree's host only until it is copied aside; the
# tree then serves the interface again for the other benchmarks.
for page in floor-page floor-screen; do
  floor_build=$(build_bench_host "$bench" "$work/$page")
  cp "$floor_build/quillmar" "$bench/boot/$page-quillmar"
done
build_bench_host "$bench" >/dev/null
npx rolldown "$here/floor.ts" --platform node --format esm -e playwright-core -e ws --file "$bench/boot/floor.mjs" >/dev/null
node "$bench/boot/floor.mjs" "$work" "$bench/boot/floor-page-quillmar" "$bench/boot/floor-screen-quillmar"

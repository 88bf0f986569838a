#!/bin/sh
# The import benchmark: a 10,000-row, 30-column xlsx with 20 platform columns
# imported end to end through the import window in headless Chromium, then
# its one undo step. Goals: the import at most 5 s, the undo under 5 s.
# Usage: bench/import/run.sh [BENCH]  (the benchmarks' folder; default build-bench)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
bench_with_host "${1:-}"
data="$bench/import"
cd "$root"  # node finds xlsx, playwright-core and ws here
if [ ! -f "$data/tracks.xlsx" ]; then
  echo "writing the benchmark workbook with SheetJS…"
  node "$here/make_sheet.cjs" "$data/tracks.xlsx"
fi
node "$here/measure.mjs" "$build/quillmar" "$data/tracks.xlsx" "$data/work"

#!/bin/sh
# Reading a 100,000-row, 20-column sheet (xlsx, xlsb, ods) to the grid with
# read_spreadsheet_sheet from a page, in the browser shell and in the desktop
# shell, against SheetJS in Node reading the same file to arrays of text, in
# the same run. Goal: at most 0.25x SheetJS's time and a tenth of its peak
# memory (the host's growth over its idle size). The host's part alone (the
# read to the grid, then the answer's text) is printed after, per format.
# Usage: bench/sheets/run.sh [BENCH]  (the benchmarks' folder; default build-bench)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
data="$bench/sheets"
if [ ! -f "$data/tracks.ods" ]; then
  echo "writing the benchmark workbooks with SheetJS…"
  node --max-old-space-size=8192 "$here/make_sheets.cjs" "$data"
fi
cd "$root"  # node finds vite, playwright-core and ws here
# The page knows the workbooks' folder from its build.
VITE_BENCH_SHEETS="$data" build_page_host sheets "$here/../common/page.vite.config.mjs" "$here/page"
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$data"
driver="$(build_bench_program "$bench" sheet_bench)/sheet_bench"
for format in xlsx xlsb ods; do
  printf 'the host alone, %s, best of 3: %s\n' "$format" "$("$driver" "$data/tracks.$format" Tracks 3)"
done

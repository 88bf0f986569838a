#!/bin/sh
# Reading a 100,000-row, 20-column sheet (xlsx, xlsb, ods) to the grid with
# read_spreadsheet_sheet, against SheetJS in Node reading the same file to
# arrays of text, in the same run. Goal: at most 0.25x SheetJS's time and a
# tenth of its peak memory (the host's growth over its idle size).
# Usage: bench/sheets/run.sh [BENCH]  (the benchmarks' folder; default build-bench)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
bench_with_host "${1:-}"
data="$bench/sheets"
if [ ! -f "$data/tracks.ods" ]; then
  echo "writing the benchmark workbooks with SheetJS…"
  node --max-old-space-size=8192 "$here/make_sheets.cjs" "$data"
fi
printf '%-6s %10s %10s %7s %12s %12s %7s\n' format ours_ms sheetjs_ms ratio ours_peak_MB sheetjs_MB ratio
for format in xlsx xlsb ods; do
  file="$data/tracks.$format"
  ours="$(node "$here/quillmar_read.mjs" "$build/quillmar" "$file" Tracks)"
  peer="$(node --max-old-space-size=8192 "$here/sheetjs_read.cjs" "$file" Tracks)"
  node -e '
    const [format, ours, peer] = [process.argv[1], JSON.parse(process.argv[2]), JSON.parse(process.argv[3])];
    if (ours.rows !== peer.rows) console.error(`${format}: ${ours.rows} rows against ${peer.rows}`);
    const grown = (ours.peakKb - ours.baselineKb) / 1024, theirs = peer.peakKb / 1024;
    console.log([format.padEnd(6), ours.ms.toFixed(0).padStart(10), peer.ms.toFixed(0).padStart(10),
      (ours.ms / peer.ms).toFixed(2).padStart(7), grown.toFixed(0).padStart(12), theirs.toFixed(0).padStart(12),
      (grown / theirs).toFixed(2).padStart(7)].join(" "));
  ' "$format" "$ours" "$peer"
done

#!/bin/bash
# The Library benchmark: builds the host with the benchmark page (page/)
# embedded in place of the interface, fills a fresh catalogue with 10,000
# tracks on 40 platforms, and in headless Chromium times a search keystroke to
# its updated rows, counts frames dropped while the whole list scrolls at a
# steady speed, and counts the rows in the DOM; then the same in the desktop
# shell.
#   usage: bench/library/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")

cd "$root"  # node finds vite, playwright-core and ws here
build_page_host library "$here/vite.config.mjs"
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$bench/library/work"

#!/bin/bash
# The ipc benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, then measures 10,000 sequential command round
# trips in the browser shell and the desktop shell beside a plain WebSocket
# echo, and the desktop shell's time from process start to the first answer.
#   usage: bench/ipc/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
build=$(build_bench_host "$bench" "$here/page")

cd "$root"  # node finds playwright-core and ws here
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$bench/ipc"

#!/bin/bash
# The ipc benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, then measures 10,000 sequential command round
# trips in the browser shell and the desktop shell beside a plain WebSocket
# echo, and the desktop shell's time from process start to the first answer.
#   usage: bench/ipc/run.sh [BUILD_DIR]   (default: build-bench-ipc in the repository)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/build.sh"
build=${1:-$root/build-bench-ipc}

build_host_serving "$build" "$here/page"

cd "$root"  # node finds playwright-core and ws here
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$build/bench-work"

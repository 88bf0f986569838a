#!/bin/bash
# The ipc benchmark: builds the host with the benchmark page (page/) embedded
# in place of the interface, then measures 10,000 sequential command round
# trips in the browser shell and the desktop shell beside a plain WebSocket
# echo, and the desktop shell's time from process start to the first answer.
#   usage: bench/ipc/run.sh [BUILD_DIR]   (default: build-bench-ipc in the repository)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:-$repo/build-bench-ipc}

# The SQLite amalgamation: the main build's copy when there is one.
sqlite="$repo/build/sqlite"
if [ ! -f "$sqlite/sqlite3.c" ]; then
  "$repo/tools/fetch-sqlite.sh" "$build"
  sqlite="$build/sqlite"
fi
cmake -S "$repo" -B "$build" -DQUILLMAR_TESTS=OFF -DQUILLMAR_SQLITE_DIR="$sqlite" \
  -DQUILLMAR_DIST_DIR="$here/page" >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillmar >/dev/null

cd "$repo"  # node finds playwright-core and ws here
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$build/bench-work"

#!/bin/sh
# The select benchmark: builds the benchmark page (page/) and the host with it
# embedded in place of the interface, then times one select of 400,000 status
# rows from the page, in the browser shell and in the desktop shell, against
# Debian's sqlite3 shell, and the bulk insert that made them. Needs the sqlite3 command-line tool (Debian package sqlite3).
#   usage: bench/select/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
command -v sqlite3 >/dev/null || { echo "the sqlite3 tool is missing (apt-get install sqlite3)" >&2; exit 1; }
cd "$root"  # node finds vite and playwright-core here
build_page_host select "$here/../common/page.vite.config.mjs" "$here/page"
# A display of its own for the desktop shell, whatever the session has.
xvfb-run -a -s "-screen 0 1920x1080x24" node "$here/measure.mjs" "$build/quillmar" "$bench/select"

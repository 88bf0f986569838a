#!/bin/sh
# The select benchmark: builds the host with the benchmark page (page/)
# embedded in place of the interface, then times one select of 400,000 status
# rows from the page against Debian's sqlite3 shell, and the bulk insert that
# made them. Needs the sqlite3 command-line tool (Debian package sqlite3).
#   usage: bench/select/run.sh [BUILD_DIR]   (default: build-bench-select in the repository)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench-select}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
build="$build/bench-select"
sqlite_dir=${QUILLMAR_SQLITE_DIR:-$root/build/sqlite}
command -v sqlite3 >/dev/null || { echo "the sqlite3 tool is missing (apt-get install sqlite3)" >&2; exit 1; }
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
  "$root/tools/fetch-sqlite.sh" "$build"
  sqlite_dir="$build/sqlite"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLMAR_TESTS=OFF -DQUILLMAR_SQLITE_DIR="$sqlite_dir" \
  -DQUILLMAR_DIST_DIR="$here/page" >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillmar >/dev/null
cd "$root"  # node finds playwright-core here
node "$here/measure.mjs" "$build/quillmar" "$build/work"

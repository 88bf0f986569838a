#!/bin/sh
# Builds the backup benchmark against the host tree and runs it. Needs the
# sqlite3 command-line tool (Debian package sqlite3) as the peer. Set
# QUILLMAR_SQLITE_DIR to an unpacked SQLite amalgamation when it is not in the
# main build folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-bench-backups"
sqlite_dir=${QUILLMAR_SQLITE_DIR:-$root/build/sqlite}
command -v sqlite3 >/dev/null || { echo "the sqlite3 tool is missing (apt-get install sqlite3)" >&2; exit 1; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLMAR_TESTS=OFF \
  -DCMAKE_PROJECT_quillmar_INCLUDE="$here/bench.cmake" -DQUILLMAR_SQLITE_DIR="$sqlite_dir" >/dev/null
cmake --build "$build" -j"$(nproc)" --target backup_bench >/dev/null
"$build/backup_bench"

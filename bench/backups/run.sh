#!/bin/sh
# Builds the backup benchmark against the host tree and runs it. Needs the
# sqlite3 command-line tool (Debian package sqlite3) as the peer. Set
# QUILLMAR_SQLITE_DIR to an unpacked SQLite amalgamation to use that one.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-bench-backups"
. "$here/../common/build.sh"
command -v sqlite3 >/dev/null || { echo "the sqlite3 tool is missing (apt-get install sqlite3)" >&2; exit 1; }
build_bench_program "$build" "$here/backup_bench.cpp" quillmar_backups
"$build/backup_bench"

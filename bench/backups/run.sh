#!/bin/sh
# Builds the backup benchmark against the host tree and runs it. Needs the
# sqlite3 command-line tool (Debian package sqlite3) as the peer. Set
# QUILLMAR_SQLITE_DIR to an unpacked SQLite amalgamation to use that one.
# Usage: bench/backups/run.sh [BENCH]  (the benchmarks' folder; default build-bench)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
command -v sqlite3 >/dev/null || { echo "the sqlite3 tool is missing (apt-get install sqlite3)" >&2; exit 1; }
tree=$(build_bench_program "$bench" backup_bench)
"$tree/backup_bench"

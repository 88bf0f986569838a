# Sourced by the benchmarks that build the host tree: test-free Release builds
# in folders of their own. Uses $root (the repository).

# Prints FOLDER as an absolute path, a relative one taken from the repository.
absolute_folder() {
  case "$1" in /*) echo "$1" ;; *) echo "$root/$1" ;; esac
}

# Prints the configured build of the project named by BUILD (default: the
# main build) after building its host there. Fails when that build fails.
built_host_folder() {
  folder=$(absolute_folder "${1:-build}")
  cmake --build "$folder" --target quillmar -j"$(nproc)" >/dev/null && echo "$folder"
}

# Prints the SQLite amalgamation's folder: $QUILLMAR_SQLITE_DIR, else the main
# build's copy, else one unpacked into BUILD by tools/fetch-sqlite.sh (fails
# when that fails).
sqlite_folder() {
  folder=${QUILLMAR_SQLITE_DIR:-$root/build/sqlite}
  if [ ! -f "$folder/sqlite3.c" ]; then
    "$root/tools/fetch-sqlite.sh" "$1" >&2
    folder="$1/sqlite"
  fi
  echo "$folder"
}

# Configures the host tree in BUILD without the tests, with the CMake options
# given after TARGET, and builds TARGET. Fails when either step fails.
build_target() {
  build_folder=$1 target=$2
  shift 2
  sqlite=$(sqlite_folder "$build_folder")
  cmake -S "$root" -B "$build_folder" -DCMAKE_BUILD_TYPE=Release -DQUILLMAR_TESTS=OFF \
    -DQUILLMAR_SQLITE_DIR="$sqlite" "$@" >/dev/null
  cmake --build "$build_folder" -j"$(nproc)" --target "$target" >/dev/null
}

# Builds the host in BUILD with the files of PAGE embedded in place of the
# interface.
build_host_serving() {
  build_target "$1" quillmar -DQUILLMAR_DIST_DIR="$2"
}

# Builds the program of SOURCE (a .cpp file, the program named after it) in
# BUILD against the host module library LIBRARY.
build_bench_program() {
  build_target "$1" "$(basename "$2" .cpp)" -DCMAKE_PROJECT_quillmar_INCLUDE="$root/bench/common/program.cmake" \
    -DQUILLMAR_BENCH_SOURCE="$2" -DQUILLMAR_BENCH_LIBRARY="$3"
}

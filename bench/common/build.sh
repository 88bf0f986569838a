# Sourced by the benchmarks. They build in a tree of their own, never in the
# main build: BENCH (the first argument of every run.sh, default build-bench
# in the repository) holds one test-free Release host tree, host/, that every
# benchmark shares, and a folder of work files per benchmark. Uses $here (the
# run.sh's folder) and sets $root (the repository); JOBS compiles at once
# (default: the machine's cores).

root=$(cd "$here/../.." && pwd)

# Prints FOLDER as an absolute path, a relative one taken from the repository.
absolute_folder() {
  case "$1" in /*) echo "$1" ;; *) echo "$root/$1" ;; esac
}

# The benchmarks' folder, from the run.sh's first argument.
bench_folder() {
  absolute_folder "${1:-build-bench}"
}

# Sets bench (the benchmarks' folder, from the run.sh's first argument) and
# build (the host tree serving the built interface), building the host; exits
# when the build fails.
bench_with_host() {
  bench=$(bench_folder "$1")
  build=$(build_bench_host "$bench")
}

# Builds the benchmark page NAME of the run.sh with the vite CONFIG (from
# PAGE_ROOT when given, as the common config wants) into BENCH/NAME/page, then
# the host embedding it; sets build. Uses $bench; exits when a build fails.
build_page_host() {
  page="$bench/$1/page"
  BENCH_PAGE_ROOT="${3:-}" BENCH_PAGE_OUT="$page" npx vite build --config "$2"
  build=$(build_bench_host "$bench" "$page")
}

# Bundles the run.sh's measure.ts into BENCH/NAME/measure.mjs. Uses $here
# and $bench; run from the repository; exits when the bundling fails.
bundle_measure() {
  mkdir -p "$bench/$1"
  npx rolldown "$here/measure.ts" --platform node --format esm -e playwright-core -e ws --file "$bench/$1/measure.mjs" >/dev/null
}

# Bundles the run.sh's measure.ts into BENCH/NAME and runs it against the host
# serving the built interface, with BENCH/NAME/work as its folder. Uses $here
# and $bench; exits when a build or the measure fails.
measure_bundled() {
  cd "$root"  # node finds playwright-core and ws here
  build=$(build_bench_host "$bench")
  bundle_measure "$1"
  node "$bench/$1/measure.mjs" "$build/quillmar" "$bench/$1/work"
}

# Prints the SQLite amalgamation's folder: $QUILLMAR_SQLITE_DIR, else the main
# build's copy, else one unpacked into BENCH by tools/fetch-sqlite.sh (fails
# when that fails).
sqlite_folder() {
  folder=${QUILLMAR_SQLITE_DIR:-$root/build/sqlite}
  if [ ! -f "$folder/sqlite3.c" ]; then
    "$root/tools/fetch-sqlite.sh" "$1" >&2
    folder="$1/sqlite"
  fi
  echo "$folder"
}

# Builds TARGET in BENCH/host with the files of PAGE embedded as the interface
# and prints the tree's folder. Another page only regenerates the embedded
# files and relinks. Fails when the build fails.
build_in_bench_tree() {
  tree="$1/host" page=$(absolute_folder "$2") target=$3
  sqlite=$(sqlite_folder "$1")
  cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DQUILLMAR_TESTS=OFF -DQUILLMAR_SQLITE_DIR="$sqlite" \
    -DQUILLMAR_DIST_DIR="$page" -DCMAKE_PROJECT_quillmar_INCLUDE="$root/bench/common/program.cmake" >/dev/null
  cmake --build "$tree" -j"${JOBS:-$(nproc)}" --target "$target" >/dev/null
  echo "$tree"
}

# The host serving PAGE (default: the built interface, dist/); prints the tree.
build_bench_host() {
  build_in_bench_tree "$1" "${2:-$root/dist}" quillmar
}

# One benchmark program of program.cmake; prints the tree that holds it.
build_bench_program() {
  build_in_bench_tree "$1" "$root/dist" "$2"
}

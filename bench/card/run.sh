#!/bin/bash
# The card benchmark: builds the host with the interface embedded, makes the
# generated 10,000-track catalogue with 50,000 tag links in a home of its own,
# and times from selecting a track in the Library to its card painted.
#   usage: bench/card/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
measure_bundled card

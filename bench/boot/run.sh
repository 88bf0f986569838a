#!/bin/bash
# The boot benchmark: builds the host with the interface embedded, makes the
# generated 10,000-track catalogue in a home of its own, and times each start
# from the process start to the Library's first painted row, beside the time
# to the first answered command.
#   usage: bench/boot/run.sh [BENCH]   (the benchmarks' folder; default build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common/build.sh"
bench=$(bench_folder "${1:-}")
measure_bundled boot

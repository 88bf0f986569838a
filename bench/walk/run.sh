#!/bin/sh
# index_place on a tree of 200,000 audio files in 20,000 folders, through a
# host in browser mode (request to parsed answer), against fd listing the same
# files with their sizes and modification times, in the same run, warm cache,
# best of RUNS (default 3). The fair peer is `fdfind -X stat -c '%s %Y %n'`:
# the same three facts per file that index_place answers, with fd's parallel
# walk and stat in batches; `fdfind --list-details` (ls -l in batches, which
# also sorts and formats) is printed beside it. The walk and the JSON text of
# the answer are also timed on their own, in one process.
# Needs fd (Debian package fd-find) and python3.
# Usage: bench/walk/run.sh [BENCH]  (the benchmarks' folder; default build-bench;
#        the tree goes in BENCH/walk)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
bench_with_host "${1:-}"
driver="$(build_bench_program "$bench" walk_bench)/walk_bench"
work="$bench/walk"
tree="$work/tree"
command -v fdfind >/dev/null || { echo "fd is missing (apt-get install fd-find)" >&2; exit 1; }


if [ ! -f "$work/tree.done" ]; then
  echo "writing the tree…"
  rm -rf "$tree"
  python3 "$here/make_tree.py" "$tree"
  touch "$work/tree.done"
fi

. "$here/../common/timing.sh"
field() { node -e 'console.log(Math.round(JSON.parse(process.argv[1])[process.argv[2]]))' "$1" "$2"; }

cd "$root"  # node finds ws here
ours="$(node "$here/index_place.mjs" "$build/quillmar" "$tree" "$runs")"
parts="$("$driver" "$tree" "$runs")"
listed=$(fdfind --no-ignore --type f . "$tree" | wc -l)
stat_ms=$(warm_best_of fdfind --no-ignore --type f -X stat -c '%s %Y %n' ';' . "$tree")
details_ms=$(warm_best_of fdfind --no-ignore --type f --list-details . "$tree")

ours_ms=$(field "$ours" ms)
found=$(field "$ours" audio)
[ "$found" -eq "$listed" ] || echo "index_place found $found audio files, fd lists $listed files" >&2
printf 'tree: %s files in %s folders, warm cache, best of %s\n' "$listed" \
  "$(fdfind --no-ignore --type d . "$tree" | wc -l)" "$runs"
printf '%-44s %8s ms\n' "index_place through the host" "$ours_ms" \
  "  the walk (index_tree, readers for the disk)" "$(field "$parts" walk_ms)" \
  "  the same walk on one reader" "$(field "$parts" one_reader_ms)" \
  "  the same walk on eight readers" "$(field "$parts" eight_readers_ms)" \
  "  the answer's JSON text alone" "$(field "$parts" json_ms)" \
  "fdfind -X stat -c '%s %Y %n'" "$stat_ms" \
  "fdfind --list-details" "$details_ms"
printf 'ratio against fd -X stat: %sx   against fd --list-details: %sx   goal: at most 1.0x\n' \
  "$(awk -v a="$ours_ms" -v b="$stat_ms" 'BEGIN { printf "%.2f", a / b }')" \
  "$(awk -v a="$ours_ms" -v b="$details_ms" 'BEGIN { printf "%.2f", a / b }')"

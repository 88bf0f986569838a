#!/bin/sh
# read_audio on 2,000 generated audio files (MP3, WAV, FLAC, AIFF, M4A and OGG
# in turn, copies of ten sources of 5 to 14 seconds per format),
# through a host in browser mode in batches of 200, warm cache, best of RUNS
# (default 3); beside one `stat` process reading the same files' metadata.
# Needs ffmpeg.
# Usage: bench/durations/run.sh [BENCH]  (the benchmarks' folder; default build-bench;
#        the files go in BENCH/durations)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/build.sh"
bench_with_host "${1:-}"
work="$bench/durations"
files="$work/files"
list="$work/files.txt"
count=2000
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing (apt-get install ffmpeg)" >&2; exit 1; }

if [ ! -f "$work/files.done" ]; then
  echo "writing $count audio files…"
  rm -rf "$work"
  mkdir -p "$files/sources"
  for format in mp3 wav flac aiff m4a ogg; do
    for n in 0 1 2 3 4 5 6 7 8 9; do
      node "$root/interface/testing/tones.mjs" "$files/sources/source$n.$format" \
        "sine=frequency=$((220 + 40 * n)):duration=$((5 + n))" -ac 2 -ar 44100
    done
  done
  i=0
  while [ "$i" -lt "$count" ]; do
    set -- mp3 wav flac aiff m4a ogg
    shift $((i % 6))
    path="$files/track $(printf %04d "$i").$1"
    cp "$files/sources/source$((i / 6 % 10)).$1" "$path"
    echo "$path" >>"$list"
    i=$((i + 1))
  done
  touch "$work/files.done"
fi

. "$here/../common/timing.sh"
stat_all() { tr '\n' '\0' <"$list" | xargs -0 stat -c '%s %Y'; }

cd "$root"  # node finds ws here
ours="$(node "$here/read_audio.mjs" "$build/quillmar" "$list" "$runs")"
stat_took=$(warm_best_of stat_all)
node -e '
  const ours = JSON.parse(process.argv[1]), statMs = Number(process.argv[2]), runs = process.argv[3];
  if (ours.known !== ours.files) console.error(`read_audio learnt the length of ${ours.known} of ${ours.files} files`);
  const perSecond = (ms) => Math.round(ours.files / (ms / 1000)).toLocaleString("en");
  console.log(`${ours.files} audio files, warm cache, best of ${runs}`);
  console.log(`read_audio through the host, batches of 200  ${ours.ms.toFixed(0).padStart(6)} ms  ${perSecond(ours.ms).padStart(9)} files/s`);
  console.log(`stat, one process                            ${String(statMs).padStart(6)} ms  ${perSecond(Math.max(statMs, 1)).padStart(9)} files/s`);
' "$ours" "$stat_took" "$runs"

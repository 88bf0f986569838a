#!/bin/sh
# Waveform peaks of 5-minute stereo 44.1 kHz MP3, FLAC and WAV files with a
# cold cache, against `ffmpeg -v quiet -i FILE -f null -` on the same files in
# the same run (decoding is the floor), and the cost of a cache hit.
# Both sides are timed as whole processes, best of RUNS (default 3).
# Usage: bench/peaks/run.sh [BENCH]   (the benchmarks' folder; default build-bench; files in BENCH/peaks)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../common/timing.sh"
. "$here/../common/build.sh"
folder=$(bench_folder "${1:-}")
out="$folder/peaks"
mkdir -p "$out"
bench="$(build_bench_program "$folder" peaks_bench)/peaks_bench"

# Music-like fixtures: two moving tones and a little noise, 300 s of stereo.
signal="aevalsrc='0.4*sin(2*PI*220*t)*sin(PI*t/7)+0.05*(random(0)-0.5)|0.3*sin(2*PI*330*t)+0.05*(random(1)-0.5)':s=44100:d=300"
for spec in "track.mp3:-c:a libmp3lame -b:a 256k" "track.flac:-c:a flac" "track.wav:-c:a pcm_s16le"; do
  name="${spec%%:*}"
  [ -s "$out/$name" ] && continue
  echo "making $name"
  # shellcheck disable=SC2086
  node "$root/interface/testing/tones.mjs" "$out/$name" "$signal" ${spec#*:}
done

printf '%-11s %12s %12s %8s\n' file "peaks ms" "ffmpeg ms" ratio
for name in track.mp3 track.flac track.wav; do
  file="$out/$name"
  ours=$(best_of "$bench" cold "$file")
  floor=$(best_of ffmpeg -v quiet -i "$file" -f null -)
  ratio=$(awk -v a="$ours" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')
  printf '%-11s %12s %12s %7sx\n' "$name" "$ours" "$floor" "$ratio"
done
echo "goal: at most 1.15x"
printf 'cache hit: %s us\n' "$("$bench" hit "$out/track.flac")"

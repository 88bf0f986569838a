#!/bin/sh
# Waveform peaks of 5-minute stereo 44.1 kHz MP3, FLAC and WAV files with a
# cold cache, against `ffmpeg -v quiet -i FILE -f null -` on the same files in
# the same run (decoding is the floor), and the cost of a cache hit.
# Both sides are timed as whole processes, best of RUNS (default 3).
# Usage: bench/peaks/run.sh [BUILD_DIR]   (default: build; output in BUILD_DIR/bench/peaks)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
. "$here/../common/timing.sh"
out="${1:-$root/build}/bench/peaks"
mkdir -p "$out"

bench="$out/peaks_bench"
sources="$here/peaks_bench.cpp $(ls "$root"/src/waveform/*.cpp | grep -v /commands.cpp)"
# shellcheck disable=SC2086
if [ ! -x "$bench" ] || [ -n "$(find $sources "$root"/src/waveform/*.h -newer "$bench")" ]; then
  # shellcheck disable=SC2086
  g++ -std=c++20 -O3 -DNDEBUG -I"$root/src" $(pkg-config --cflags libavformat libavcodec libswresample libavutil) \
    $sources -o "$bench" $(pkg-config --libs libavformat libavcodec libswresample libavutil openssl)
fi

# Music-like fixtures: two moving tones and a little noise, 300 s of stereo.
signal="aevalsrc='0.4*sin(2*PI*220*t)*sin(PI*t/7)+0.05*(random(0)-0.5)|0.3*sin(2*PI*330*t)+0.05*(random(1)-0.5)':s=44100:d=300"
for spec in "track.mp3:-c:a libmp3lame -b:a 256k" "track.flac:-c:a flac" "track.wav:-c:a pcm_s16le"; do
  name="${spec%%:*}"
  [ -s "$out/$name" ] && continue
  echo "making $name"
  # shellcheck disable=SC2086
  ffmpeg -v error -y -f lavfi -i "$signal" ${spec#*:} "$out/$name"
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

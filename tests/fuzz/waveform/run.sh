#!/bin/sh
# Builds the waveform decoder's fuzz target with clang and libFuzzer into
# BUILD/fuzz/waveform and runs it for a bounded time (FUZZ_SECONDS, 20 s).
# Usage: tests/fuzz/waveform/run.sh BUILD_DIR
set -eu
build="${1:?usage: run.sh BUILD_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="$build/fuzz/waveform"
seconds="${FUZZ_SECONDS:-20}"
mkdir -p "$out/corpus" "$out/seeds"

sources="$here/fuzz_decode.cpp $root/src/waveform/decode.cpp $root/src/waveform/peaks.cpp $root/src/framework/utf8.cpp"
target="$out/fuzz_decode"
# shellcheck disable=SC2086
if [ ! -x "$target" ] || [ -n "$(find $sources "$root"/src/waveform/*.h -newer "$target")" ]; then
  # shellcheck disable=SC2086
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src" $(pkg-config --cflags libavformat libavcodec libswresample libavutil) \
    $sources -o "$target" \
    $(pkg-config --libs libavformat libavcodec libswresample libavutil)
fi

# Small real files of every container as starting points.
tone="aevalsrc='0.5*sin(2*PI*441*t)|0.25*sin(2*PI*660*t)':s=44100:d=0.3"
for spec in "a.mp3:-c:a libmp3lame" "a.flac:-c:a flac" "aac.m4a:-c:a aac" "alac.m4a:-c:a alac" \
            "a.wav:-c:a pcm_s16le" "ima.wav:-c:a adpcm_ima_wav" "a.aiff:-c:a pcm_s16be" "a.ogg:-c:a libvorbis"; do
  name="${spec%%:*}"
  [ -s "$out/seeds/$name" ] && continue
  # shellcheck disable=SC2086
  ffmpeg -v error -y -f lavfi -i "$tone" ${spec#*:} "$out/seeds/$name"
done

echo "fuzzing the waveform decoder for ${seconds}s"
"$target" -max_total_time="$seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$out/corpus" "$out/seeds" 2>"$out/last-run.log" ||
  { tail -n 60 "$out/last-run.log"; exit 1; }
tail -n 12 "$out/last-run.log"

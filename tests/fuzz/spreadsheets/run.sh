#!/bin/sh
# Builds the spreadsheet fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in BUILD/fuzz-spreadsheets and runs each for a
# bounded time from seeds written by SheetJS. Usage: run.sh BUILD_FOLDER [SECONDS]
set -eu
build="$1"
seconds="${2:-15}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="$build/fuzz-spreadsheets"
mkdir -p "$out"

flags="-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I$root/src -I$here"
flags="$flags $(pkg-config --cflags libzip expat zlib)"
libs="$(pkg-config --libs libzip expat zlib)"
sources="$root/src/framework/utf8.cpp $(ls "$root"/src/sheet_extras/*.cpp "$root"/src/sheet_extras/package/*.cpp \
  "$root"/src/spreadsheets/readers/*.cpp | grep -v '/commands.cpp$' | grep -v counting_worker)
  $root/src/spreadsheets/cell_text.cpp $root/src/spreadsheets/number_formats.cpp
  $root/src/spreadsheets/sheet_grid.cpp $root/src/spreadsheets/workbook.cpp"

# The readers once, as objects shared by every target, compiled side by side.
newest_header="$(ls -t $(find "$root/src/spreadsheets" "$root/src/sheet_extras" "$root/src/framework" -name '*.h') | head -1)"
objects=""
for source in $sources; do
  object="$out/$(echo "$source" | sed "s|$root/src/||; s|/|_|g; s|\.cpp$|.o|")"
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ] || [ "$newest_header" -nt "$object" ]; then
    rm -f "$object"
    clang++ $flags -fsanitize=fuzzer-no-link -c "$source" -o "$object" &
  fi
  objects="$objects $object"
done
wait
for object in $objects; do
  [ -f "$object" ] || { echo "fuzz build failed: $object" >&2; exit 1; }
done

seeds="$out/seeds"
if [ ! -d "$seeds/workbooks" ]; then
  node "$root/tests/host/spreadsheets/fixtures/make_workbooks.cjs" "$seeds/workbooks" >/dev/null
  python3 - "$seeds" <<'PY'
import os, sys, zipfile
seeds = sys.argv[1]
book = os.path.join(seeds, 'workbooks')
for kind in ('xls', 'xlsb', 'xml'):
    os.makedirs(os.path.join(seeds, kind), exist_ok=True)
for name in sorted(os.listdir(book)):
    path = os.path.join(book, name)
    base, ext = os.path.splitext(name)
    if ext == '.xls':
        open(os.path.join(seeds, 'xls', base), 'wb').write(open(path, 'rb').read())
    elif ext in ('.xlsb', '.xlsx', '.ods'):
        z = zipfile.ZipFile(path)
        names = z.namelist()
        pick = lambda *wanted: [z.read(w) if w in names else b'' for w in wanted]
        if ext == '.xlsb':
            sheet = [n for n in names if n.startswith('xl/worksheets/')][-1]
            parts = pick('xl/workbook.bin', sheet, 'xl/sharedStrings.bin', 'xl/styles.bin')
            target = os.path.join(seeds, 'xlsb', base)
        elif ext == '.xlsx':
            sheet = [n for n in names if n.startswith('xl/worksheets/sheet')][-1]
            parts = pick(sheet, 'xl/sharedStrings.xml', 'xl/styles.xml')
            target = os.path.join(seeds, 'xml', base + '-xlsx')
        else:
            parts = pick('content.xml')
            target = os.path.join(seeds, 'xml', base + '-ods')
        open(target, 'wb').write(b'@@PART@@'.join(parts))
PY
fi

status=0
for target in xls xlsb package_xml; do
  binary="$out/fuzz_$target"
  clang++ $flags "$here/fuzz_$target.cpp" $objects $libs -o "$binary"
  corpus="$out/corpus_$target"
  mkdir -p "$corpus"
  case "$target" in package_xml) seed="$seeds/xml" ;; *) seed="$seeds/$target" ;; esac
  echo "fuzz_$target: ${seconds}s"
  if ! "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=200000 -print_final_stats=0 \
      -artifact_prefix="$out/crash_${target}_" "$corpus" "$seed" >"$out/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target found a failure; see $out/fuzz_$target.log" >&2
    tail -40 "$out/fuzz_$target.log" >&2
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Builds the release archive quillmar-VERSION-linux-ARCH.tar.gz from the built
# program: exactly the install folder's contents, the same bytes for the same
# inputs (fixed times, owners, modes and order). With QUILLMAR_SIGNING_KEY
# (a minisign secret key file) it also writes the archive's .sig and the
# update service's answer for it, QUILLMAR_RELEASE_URL being where the
# archive will be published and QUILLMAR_RELEASE_NOTES a file of notes.
# QUILLMAR_PACKAGE_VERSION overrides the version written into the archive.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
version=${QUILLMAR_PACKAGE_VERSION:-$(node -p 'require("./configuration/app.json").version')}
name="quillmar-$version-linux-$(uname -m)"
out="$build/package"
stage="$out/$name"
icon=configuration/desktop/quillmar.svg
# The program's own files of an install folder, in the archive's order (by name).
files=(LICENSES.txt VERSION app.quillmar.desktop.in quillmar quillmar-128.png quillmar-256.png quillmar-48.png quillmar.svg)

rm -rf "$stage"
mkdir -p "$stage"
cp "$build/quillmar" "$stage/quillmar"
printf '%s\n' "$version" > "$stage/VERSION"
cp "$icon" configuration/desktop/app.quillmar.desktop.in "$stage/"
for size in 48 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png "$icon" --output "$stage/quillmar-$size.png"
done
node tools/licences-text.mjs "$PWD" "$build/sqlite" > "$stage/LICENSES.txt"
chmod 0644 "${files[@]/#/$stage/}"
chmod 0755 "$stage/quillmar"

epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
archive="$out/$name.tar.gz"
tar --create --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --directory "$stage" "${files[@]}" | gzip -9 --no-name > "$archive"
rm -rf "$stage"
echo "package: $archive"

if [ -n "${QUILLMAR_SIGNING_KEY:-}" ]; then
  rm -f "$archive.sig"
  minisign -S -s "$QUILLMAR_SIGNING_KEY" -m "$archive" -x "$archive.sig" -t "quillmar $version"
  node -e '
    const [version, sig, url, notesFile] = process.argv.slice(1);
    const { readFileSync } = require("node:fs");
    const answer = {
      version,
      date: new Date().toISOString().slice(0, 10),
      notes: notesFile ? readFileSync(notesFile, "utf8") : "",
      url,
      signature: readFileSync(sig, "utf8"),
    };
    process.stdout.write(JSON.stringify(answer, null, 2) + "\n");
  ' "$version" "$archive.sig" "${QUILLMAR_RELEASE_URL:-$name.tar.gz}" "${QUILLMAR_RELEASE_NOTES:-}" | tee "$archive.json"
fi

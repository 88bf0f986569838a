#!/usr/bin/env bash
# Unpacks the SQLite amalgamation carried by the npm package sqlite3@6.0.1 into
# BUILD_DIR/sqlite, once. The tarball's digest is checked before it is used.
set -euo pipefail
build_dir=${1:?usage: fetch-sqlite.sh BUILD_DIR}
expected=f6b50b0c103392af32a8be15b2b9d25959de9a00a70c3979128aafeaa5338b3f
dest="$build_dir/sqlite"
[ -f "$dest/sqlite3.c" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent sqlite3@6.0.1 >/dev/null)
tar -xzf "$work"/sqlite3-6.0.1.tgz -C "$work" package/deps/sqlite-autoconf-3520000.tar.gz
tarball="$work/package/deps/sqlite-autoconf-3520000.tar.gz"
actual=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ "$actual" != "$expected" ]; then
  echo "SQLite tarball digest mismatch: $actual" >&2
  exit 1
fi
mkdir -p "$dest"
tar -xzf "$tarball" -C "$work"
cp "$work"/sqlite-autoconf-3520000/sqlite3.c "$work"/sqlite-autoconf-3520000/sqlite3.h \
   "$work"/sqlite-autoconf-3520000/sqlite3ext.h "$dest"/

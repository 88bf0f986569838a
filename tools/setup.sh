#!/usr/bin/env bash
# Installs what is missing, once: Debian packages, npm packages and the SQLite
# amalgamation. Safe to run again; it only acts on what is absent or stale.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

mapfile -t wanted < <(grep -v '^\s*\(#\|$\)' tools/debian-packages.txt)
missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_if_needed apt-get update -qq
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node as the toolchain needs it (package.json's engines). Debian 12's own
# nodejs is 18, too old for Vite and Vitest.
needed=$(sed -n 's/.*"node": *"\(.*\)".*/\1/p' package.json)
if ! command -v node >/dev/null || ! node -e '
  const have = process.versions.node.split(".").map(Number);
  const meets = (range) => {
    const [, op, want] = /^(\^|>=)(\d+\.\d+\.\d+)$/.exec(range.trim()) ?? [];
    if (!op) return false;
    const w = want.split(".").map(Number);
    if (op === "^" && have[0] !== w[0]) return false;
    for (let i = 0; i < 3; i++) if (have[i] !== w[i]) return have[i] > w[i];
    return true;
  };
  process.exit(process.argv[1].split("||").some(meets) ? 0 : 1);
' "$needed"; then
  echo "setup: Node $needed is needed; found $(node --version 2>/dev/null || echo none)." >&2
  echo "setup: install Node 22 (LTS), for example from https://deb.nodesource.com or with nvm, and run make again." >&2
  exit 1
fi

# npm ci again only when the lock file's content changed since the last
# install: a fresh checkout gives the file a new time, not new packages.
lock_sum=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f node_modules/.package-lock.json ] || [ "$(cat node_modules/.installed-lock 2>/dev/null)" != "$lock_sum" ]; then
  npm ci --no-audit --no-fund
  echo "$lock_sum" > node_modules/.installed-lock
fi

bash tools/fetch-sqlite.sh "$build_dir"

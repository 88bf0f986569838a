// The open-source notices the interface lists: every npm package the page
// ships (the lock file's packages outside the development tree), every Debian
// package whose code the program carries or links (the libraries behind the
// development packages the build installs, one level of their library
// dependencies deep, the GStreamer plugins it plays through, and the headers
// compiled in), SQLite and the font. Each with the licence text it ships.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const LICENCE_FILE = /^(licen[cs]e|copying|notice)(\.|$|-)/i;

function licenceTexts(folder) {
  if (!existsSync(folder)) return [];
  return readdirSync(folder)
    .filter((name) => LICENCE_FILE.test(name))
    .sort()
    .map((name) => readFileSync(join(folder, name), 'utf8'));
}

function npmEntries(root) {
  const lock = JSON.parse(readFileSync(join(root, 'package-lock.json'), 'utf8'));
  return Object.entries(lock.packages)
    .filter(([path, info]) => path !== '' && !info.dev)
    .map(([path, info]) => {
      const folder = join(root, path);
      const manifest = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8'));
      const repository = typeof manifest.repository === 'string' ? manifest.repository : manifest.repository?.url;
      return {
        name: manifest.name,
        version: manifest.version,
        licence: String(manifest.license ?? info.license ?? 'UNKNOWN'),
        source: sourceAddress(repository) ?? `https://www.npmjs.com/package/${manifest.name}`,
        kind: 'npm',
        texts: licenceTexts(folder),
      };
    });
}

function sourceAddress(repository) {
  if (!repository) return null;
  const plain = repository.replace(/^git\+/, '').replace(/\.git$/, '').replace(/^git:\/\//, 'https://');
  if (plain.startsWith('github:')) return `https://github.com/${plain.slice(7)}`;
  return /^https?:\/\//.test(plain) ? plain : null;
}

/** Package → {version, depends} for the named installed packages, in one dpkg-query call. */
function installed(names) {
  if (names.length === 0) return new Map();
  let out = '';
  try {
    out = execFileSync('dpkg-query', ['-W', '-f=${Package}\\t${Version}\\t${Depends}\\t${Homepage}\\n', ...names], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (failure) {
    out = String(failure.stdout ?? '');
  }
  const packages = new Map();
  for (const line of out.split('\n')) {
    const [name, version, depends = '', homepage = ''] = line.split('\t');
    if (!name || !version) continue;
    const dependencies = depends.split(',').map((part) => part.trim().split(/[\s:]/)[0]).filter(Boolean);
    packages.set(name, { version, dependencies, homepage });
  }
  return packages;
}

const isLibrary = (name) => name.startsWith('lib') && !/-(dev|doc|common|bin)$/.test(name);

/** The shipped Debian packages behind the build's list of Debian packages. */
export function shippedDebianPackages(listText) {
  const listed = listText.split('\n').map((line) => line.trim()).filter((line) => line && !line.startsWith('#'));
  const development = listed.filter((name) => name.endsWith('-dev') && name !== 'libgtest-dev' && !name.startsWith('libclang'));
  const first = installed(development);
  const shipped = new Set(listed.filter((name) => name.startsWith('gstreamer1.0-') || name === 'nlohmann-json3-dev'));
  const deeper = new Set();
  for (const { dependencies } of first.values()) {
    for (const name of dependencies) {
      if (isLibrary(name)) shipped.add(name);
      else if (name.endsWith('-dev')) deeper.add(name);
    }
  }
  for (const { dependencies } of installed([...deeper]).values()) for (const name of dependencies) if (isLibrary(name)) shipped.add(name);
  return [...shipped].sort();
}

function copyrightLicence(text) {
  // A licence named on the first License line; a paragraph there is no name.
  const found = text.match(/^License:\s*(\S.*)$/m)?.[1].trim();
  return found && found.length <= 40 && !/, |\.$/.test(found) && found.split(' ').length <= 6 ? found : 'see copyright';
}

function debianEntries(listText) {
  const names = shippedDebianPackages(listText);
  return [...installed(names)].map(([name, { version, homepage }]) => {
    const copyright = join('/usr/share/doc', name, 'copyright');
    const text = existsSync(copyright) ? readFileSync(copyright, 'utf8') : '';
    return {
      name,
      version,
      licence: copyrightLicence(text),
      source: homepage || `https://packages.debian.org/source/bookworm/${name}`,
      kind: 'debian',
      texts: text ? [text] : [],
    };
  });
}

function sqliteEntry(sqliteFolder) {
  const header = join(sqliteFolder, 'sqlite3.h');
  const version = existsSync(header) ? (readFileSync(header, 'utf8').match(/#define SQLITE_VERSION\s+"([^"]+)"/)?.[1] ?? '') : '';
  return {
    name: 'SQLite',
    version,
    licence: 'blessing',
    source: 'https://sqlite.org/',
    kind: 'compiled',
    texts: ['The author disclaims copyright to this source code. In place of a legal notice, here is a blessing:\n\n   May you do good and not evil.\n   May you find forgiveness for yourself and forgive others.\n   May you share freely, never taking more than you give.'],
  };
}

// The font files sit in interface/public without a licence file of their own.
function fontEntry() {
  return {
    name: 'Montserrat',
    version: '',
    licence: 'OFL-1.1',
    source: 'https://github.com/JulietaUla/Montserrat',
    kind: 'font',
    texts: ['Copyright 2011 The Montserrat Project Authors (https://github.com/JulietaUla/Montserrat)\n\nThis Font Software is licensed under the SIL Open Font License, Version 1.1.\nThis license is available with a FAQ at: https://openfontlicense.org'],
  };
}

/** Every entry, sorted by name; the font last. */
export function collectLicences(root, sqliteFolder = join(root, 'build/sqlite')) {
  const entries = [...npmEntries(root), ...debianEntries(readFileSync(join(root, 'tools/debian-packages.txt'), 'utf8')), sqliteEntry(sqliteFolder)];
  entries.sort((a, b) => a.name.localeCompare(b.name));
  return [...entries, fontEntry()];
}

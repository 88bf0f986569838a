// Lookup tables over place indexes for finding where moved folders went:
// every audio file, project and archive by path and by name and size.
import { baseName, fileStem, normalizePath, parentDir } from '../../scan/paths';
import type { PlaceIndexOut } from '../../scan/records';
import { fileNameKey } from '../../scan/titles';

export interface TitledProject {
  path: string;
  /** The number in front of the name, when there is one. */
  no: string | null;
}

export interface FileLookup {
  /** Normal form → size of every audio file; the first index listing a path wins. */
  sizeAt: Map<string, number>;
  /** nameSizeKey → normal forms of the audio files with that name and size. */
  byNameSize: Map<string, string[]>;
  /** Every folder above an indexed audio file or project, up to its index's root. */
  dirs: Set<string>;
  projects: Set<string>;
  projectsByName: Map<string, string[]>;
  projectsByTitle: Map<string, TitledProject[]>;
  archives: string[];
  archiveSize: Map<string, number>;
  /** Normal form → the path as the index spelled it. */
  readAs: Map<string, string>;
}

/** The key of a file name and size: the normalised name, a NUL, the size. */
export function nameSizeKey(path: string, size: number): string {
  return `${normalizePath(baseName(path))}\u0000${size}`;
}

export interface NumberPrefix {
  number: string | null;
  rest: string;
  /** The rest's file-name key. */
  title: string;
}

const NUMBER_PREFIX = /^(\d{1,3}(?:\s*-\s*\d{1,3})?)(?:[.)]\s*|\s+[-–]\s+|\s+)(\S.*)$/u;

/** Splits "07. Night Drive", "01-03 Set", "12 - Name" and "5) Name" into the number and the rest. */
export function splitNumberPrefix(name: string): NumberPrefix {
  const match = NUMBER_PREFIX.exec(name.trim());
  const number = match ? match[1].replace(/\s+/g, '') : null;
  const rest = match ? match[2] : name.trim();
  return { number, rest, title: fileNameKey(rest) };
}

const NOT_THE_PROJECT = /\b(?:short|shorts|copy|stems|bu|backup)\b/i;

function addTo<K, V>(map: Map<K, V[]>, key: K, value: V): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

function addTitled(lookup: FileLookup, name: string, path: string): void {
  const { number, title } = splitNumberPrefix(name);
  if (title !== '') addTo(lookup.projectsByTitle, title, { path, no: number });
}

function addDirs(dirs: Set<string>, path: string, root: string): void {
  for (let folder = parentDir(path); folder.length >= root.length && folder !== ''; folder = parentDir(folder)) {
    if (dirs.has(folder)) break;
    dirs.add(folder);
    if (folder === root || parentDir(folder) === folder) break;
  }
}

/** The lookup tables of the indexes; the first index that lists a path wins. */
export function buildFileLookup(indexes: readonly PlaceIndexOut[]): FileLookup {
  const lookup: FileLookup = {
    sizeAt: new Map(),
    byNameSize: new Map(),
    dirs: new Set(),
    projects: new Set(),
    projectsByName: new Map(),
    projectsByTitle: new Map(),
    archives: [],
    archiveSize: new Map(),
    readAs: new Map(),
  };
  const projectsInFolder = new Map<string, string[]>();
  for (const index of indexes) {
    const root = normalizePath(index.root).replace(/(.)\/+$/, '$1');
    for (const file of index.audio) {
      const path = normalizePath(file.path);
      if (lookup.sizeAt.has(path)) continue;
      lookup.sizeAt.set(path, file.size);
      lookup.readAs.set(path, file.path);
      addTo(lookup.byNameSize, nameSizeKey(path, file.size), path);
      addDirs(lookup.dirs, path, root);
    }
    for (const project of index.projects) {
      const path = normalizePath(project);
      if (lookup.projects.has(path)) continue;
      lookup.projects.add(path);
      lookup.readAs.set(path, project);
      addTo(lookup.projectsByName, normalizePath(baseName(path)), path);
      addTitled(lookup, fileStem(path), path);
      addTo(projectsInFolder, parentDir(path), path);
      addDirs(lookup.dirs, path, root);
    }
    for (const archive of index.archives) {
      const path = normalizePath(archive.path);
      if (lookup.archiveSize.has(path)) continue;
      lookup.archives.push(path);
      lookup.archiveSize.set(path, archive.size);
      lookup.readAs.set(path, archive.path);
    }
  }
  for (const [folder, projects] of projectsInFolder) {
    if (projects.length === 1 && !NOT_THE_PROJECT.test(fileStem(projects[0]))) addTitled(lookup, baseName(folder), projects[0]);
  }
  return lookup;
}

/** The path as the index spelled it, for a normal form. */
export function spelled(lookup: FileLookup, path: string): string {
  return lookup.readAs.get(path) ?? path;
}

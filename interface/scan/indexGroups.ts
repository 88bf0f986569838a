// Per-index groupings the finder and the findings look files up by, computed
// once per index and renewed when the index changes; the stems groups also
// when the known names change.
import { isStemsFolderPath, stemSaysStems } from './stems';
import { fileStem, isPathWithin, parentDir } from './paths';
import type { IndexedFileOut, PlaceIndexOut } from './records';
import { nameKey } from './words';

export interface IndexGroups {
  audioByFolder: Map<string, IndexedFileOut[]>;
  projectsByFolder: Map<string, string[]>;
  archivesByFolder: Map<string, IndexedFileOut[]>;
  /** Folders holding audio or archives, sorted, so the folders below one are a run. */
  sortedFolders: string[];
  /** Project paths, sorted likewise. */
  sortedProjects: string[];
  /** Folders holding audio, by the folder directly above them. */
  audioFoldersByParent: Map<string, string[]>;
  /** Each audio file's folder, the very string `audioByFolder` is keyed by. */
  audioFolderOf: Map<IndexedFileOut, string>;
  /** The stems groups, made by `stemsGroupsOf` when first read. */
  stems: StemsGroups | null;
  index: PlaceIndexOut;
  names: ReadonlySet<string>;
}

/** A folder holding stems, with its files and the `nameKey` of its path. */
export interface StemsFolder {
  folder: string;
  files: IndexedFileOut[];
  key: string;
  /** Its place in every list it is in. */
  order: number;
}

/** A folder's stems files: every file of it, or the paths of some. */
export type StemsShare = 'all' | Set<string>;

export interface StemsGroups {
  /** For each folder at or above a stems folder (within the root): the stems folders below it with their files. */
  stemsFoldersUnder: Map<string, StemsFolder[]>;
  /** By folder, its audio files that lie in stems folders: all of them, or those named so. */
  stemsInFolder: Map<string, StemsShare>;
}

type BaseGroups = Omit<IndexGroups, 'stems' | 'index' | 'names'>;

interface CachedGroups {
  audioCount: number;
  root: string;
  projects: readonly string[];
  base: BaseGroups;
  /** The stems groups of the last names they were computed for. */
  stems: { names: ReadonlySet<string>; groups: IndexGroups } | null;
}

const cached = new WeakMap<PlaceIndexOut, CachedGroups>();
const knownNames = new WeakMap<PlaceIndexOut, ReadonlySet<string>>();
const NO_NAMES: ReadonlySet<string> = new Set();

/** Tells the index every name key of the tracks looked for (the stems tests use them). */
export function learnNameKeys(index: PlaceIndexOut, keys: ReadonlySet<string>): void {
  knownNames.set(index, keys);
}

export function nameKeysOf(index: PlaceIndexOut): ReadonlySet<string> {
  return knownNames.get(index) ?? NO_NAMES;
}

function grouped<T>(items: readonly T[], folderOf: (item: T) => string): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  // A sorted index lists a folder's items together: the last group is compared before the map is asked.
  let lastFolder: string | null = null;
  let lastGroup: T[] = [];
  for (const item of items) {
    const folder = folderOf(item);
    if (folder === lastFolder) {
      lastGroup.push(item);
      continue;
    }
    let group = groups.get(folder);
    if (group) group.push(item);
    else groups.set(folder, (group = [item]));
    lastFolder = folder;
    lastGroup = group;
  }
  return groups;
}

function computeBase(index: PlaceIndexOut): BaseGroups {
  const audioByFolder = grouped(index.audio, (file) => parentDir(file.path));
  const projectsByFolder = grouped(index.projects, parentDir);
  const archivesByFolder = grouped(index.archives, (file) => parentDir(file.path));
  const sortedFolders = [...new Set([...audioByFolder.keys(), ...archivesByFolder.keys()])].sort();
  const sortedProjects = [...index.projects].sort();
  const audioFoldersByParent = grouped([...audioByFolder.keys()], parentDir);
  const audioFolderOf = new Map<IndexedFileOut, string>();
  for (const [folder, files] of audioByFolder) for (const file of files) audioFolderOf.set(file, folder);
  return { audioByFolder, projectsByFolder, archivesByFolder, sortedFolders, sortedProjects, audioFoldersByParent, audioFolderOf };
}

/**
 * The folder of an audio file. For the index's own files it is one string per
 * folder, read once: no path is split again, and map look-ups by it reuse its
 * hash and compare it by identity.
 */
export function folderOfAudio(groups: IndexGroups, file: IndexedFileOut): string {
  return groups.audioFolderOf.get(file) ?? parentDir(file.path);
}

// Counted at the first numbered name asked about in a folder: asking the
// folder file by file made a large flat folder quadratic.
const stemKeyCounts = new WeakMap<readonly IndexedFileOut[], Map<string, number>>();

/** How many audio files of `folder` have each `nameKey` of their stem. */
export function audioStemKeyCounts(groups: IndexGroups, folder: string): ReadonlyMap<string, number> {
  const files = groups.audioByFolder.get(folder) ?? [];
  let counts = stemKeyCounts.get(files);
  if (!counts) {
    counts = new Map();
    for (const file of files) {
      const key = nameKey(fileStem(file.path));
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    stemKeyCounts.set(files, counts);
  }
  return counts;
}

function computeStems(index: PlaceIndexOut, audioByFolder: BaseGroups['audioByFolder'], names: ReadonlySet<string>): StemsGroups {
  const stemsFoldersUnder: StemsGroups['stemsFoldersUnder'] = new Map();
  const stemsInFolder: StemsGroups['stemsInFolder'] = new Map();
  let inStemsOrder = 0;
  for (const [folder, files] of audioByFolder) {
    const folderIsStems = isStemsFolderPath(`${folder}/_`, index.root, names);
    const stemsFiles = folderIsStems ? files : files.filter((file) => stemSaysStems(file.path, index.root, names));
    if (stemsFiles.length === 0) continue;
    // A folder of stems is marked once, not file by file: most stems lie in such folders.
    stemsInFolder.set(folder, folderIsStems ? 'all' : new Set(stemsFiles.map((file) => file.path)));
    const stemsFolder: StemsFolder = { folder, files, key: nameKey(folder), order: inStemsOrder++ };
    for (let above = folder; isPathWithin(above, index.root); above = parentDir(above)) {
      const list = stemsFoldersUnder.get(above);
      if (list) list.push(stemsFolder);
      else stemsFoldersUnder.set(above, [stemsFolder]);
      if (above === index.root || parentDir(above) === above) break;
    }
  }
  return { stemsFoldersUnder, stemsInFolder };
}

/** The file at this path, of a folder with these stems files, is one of them. */
export function shareHolds(share: StemsShare | undefined, path: string): boolean {
  return share === 'all' || (share !== undefined && share.has(path));
}

/** The index's audio file at this path lies in a stems folder. */
export function isInStems(groups: IndexGroups, path: string): boolean {
  return shareHolds(stemsGroupsOf(groups).stemsInFolder.get(parentDir(path)), path);
}

/**
 * The index's groupings, kept while its files, root and projects are unchanged;
 * the stems groups, which depend on the known names, are computed when first
 * read and renewed when the names change.
 */
export function indexGroups(index: PlaceIndexOut): IndexGroups {
  const names = nameKeysOf(index);
  let known = cached.get(index);
  if (!known || known.audioCount !== index.audio.length || known.root !== index.root || known.projects !== index.projects) {
    known = { audioCount: index.audio.length, root: index.root, projects: index.projects, base: computeBase(index), stems: null };
    cached.set(index, known);
  }
  if (known.stems?.names === names) return known.stems.groups;
  // An object literal, not a class: a literal's shape outlives the scan that made it, so every index read
  // afresh has groupings of that one shape and the code reading them stays optimised from one scan to the next.
  const { base } = known;
  const groups: IndexGroups = {
    audioByFolder: base.audioByFolder,
    projectsByFolder: base.projectsByFolder,
    archivesByFolder: base.archivesByFolder,
    sortedFolders: base.sortedFolders,
    sortedProjects: base.sortedProjects,
    audioFoldersByParent: base.audioFoldersByParent,
    audioFolderOf: base.audioFolderOf,
    stems: null,
    index,
    names,
  };
  known.stems = { names, groups };
  return groups;
}

/** The groupings' stems groups, computed at the first read for the names they were made with. */
export function stemsGroupsOf(groups: IndexGroups): StemsGroups {
  return (groups.stems ??= computeStems(groups.index, groups.audioByFolder, groups.names));
}

function firstAtOrAfter(sorted: readonly string[], text: string): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (sorted[middle] < text) low = middle + 1;
    else high = middle;
  }
  return low;
}

/** The folders at or below `folder` that hold audio or archives. */
export function foldersAtOrBelow(groups: IndexGroups, folder: string): string[] {
  const found: string[] = [];
  const head = folder.endsWith('/') ? folder : `${folder}/`;
  if (groups.audioByFolder.has(folder) || groups.archivesByFolder.has(folder)) found.push(folder);
  for (let i = firstAtOrAfter(groups.sortedFolders, head); i < groups.sortedFolders.length && groups.sortedFolders[i].startsWith(head); i += 1) {
    found.push(groups.sortedFolders[i]);
  }
  return found;
}

/** The projects at or below `folder`. */
export function projectsAtOrBelow(groups: IndexGroups, folder: string): string[] {
  const head = folder.endsWith('/') ? folder : `${folder}/`;
  const found: string[] = [];
  for (let i = firstAtOrAfter(groups.sortedProjects, head); i < groups.sortedProjects.length && groups.sortedProjects[i].startsWith(head); i += 1) {
    found.push(groups.sortedProjects[i]);
  }
  return found;
}

/** The audio files at or below `folder`. */
export function audioAtOrBelow(groups: IndexGroups, folder: string): IndexedFileOut[] {
  return foldersAtOrBelow(groups, folder).flatMap((inner) => groups.audioByFolder.get(inner) ?? []);
}

interface StemsListLookup {
  members: Set<StemsFolder>;
  byWord: Map<string, StemsFolder[]>;
}

const stemsListLookups = new WeakMap<readonly StemsFolder[], StemsListLookup>();

function stemsListLookup(list: readonly StemsFolder[]): StemsListLookup {
  let lookup = stemsListLookups.get(list);
  if (!lookup) {
    lookup = { members: new Set(list), byWord: new Map() };
    for (const option of list) {
      for (const word of new Set(option.key.split(' '))) {
        const holding = lookup.byWord.get(word);
        if (holding) holding.push(option);
        else lookup.byWord.set(word, [option]);
      }
    }
    stemsListLookups.set(list, lookup);
  }
  return lookup;
}

/**
 * The stems folders of a `stemsFoldersUnder` list that are among `inside` or
 * may hold one of the keys as words (every one that does), in list order:
 * the folders a track can take, without reading the whole list for each
 * track of a large folder.
 */
export function stemsFoldersOfList(list: readonly StemsFolder[], inside: readonly StemsFolder[], keys: readonly string[]): StemsFolder[] {
  if (list.length === 0) return [];
  const lookup = stemsListLookup(list);
  const found = new Set(inside.filter((option) => lookup.members.has(option)));
  for (const key of keys) {
    const first = key.split(' ', 1)[0];
    if (first === '') return [...list];
    for (const option of lookup.byWord.get(first) ?? []) found.add(option);
  }
  return [...found].sort((a, b) => a.order - b.order);
}

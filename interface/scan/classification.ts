// What the classification of folders keeps while it reads them: the title
// candidates with their folders and files, what it set aside, and the small
// name and path rules its steps share.
import { GENERIC_FOLDER_WORDS, GENERIC_RENDER_TITLES } from './folderWords';
import { foldersBetween } from './paths';
import { isPlatformFolder } from './platformFolders';
import type { FileEntry, IndexedFileOut, PlaceIndexOut, SkipReason, TrackFinding } from './records';
import { nameKey } from './words';

export interface Candidate {
  title: string;
  from: TrackFinding['from'];
  folders: string[];
  files: IndexedFileOut[];
}

export interface Placed {
  file: IndexedFileOut;
  index: PlaceIndexOut;
}

export const TEMPO = /(?<![\p{L}\p{N}])(?:\d{2,3}\s*bpm|bpm\s*\d{2,3})(?![\p{L}\p{N}])/iu;
export const STEM_NAMED = /^stems?[ _-]/i;
export const isGeneric = (key: string) => GENERIC_RENDER_TITLES.has(key) || GENERIC_FOLDER_WORDS.has(key);
export const entry = (file: IndexedFileOut): FileEntry => ({ path: file.path, size: file.size });

export function pushTo<K, V>(map: Map<K, V[]>, key: K, value: V): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

/** The first of the folders that is a platform folder at a copy position (not first, not in a year folder). */
export function platformCopyPosition(folders: readonly string[], isPlatform: (name: string) => boolean = isPlatformFolder): number {
  for (let i = 1; i < folders.length; i += 1) {
    if (/^\d{4}$/.test(folders[i - 1])) continue;
    if (isPlatform(folders[i])) return i;
  }
  return -1;
}

/** The first platform folder between root and file that is a copy position. */
export function platformCopyAt(path: string, root: string): number {
  return platformCopyPosition(foldersBetween(path, root));
}

export function folderAt(path: string, root: string, position: number): string {
  const folders = foldersBetween(path, root);
  return [root.replace(/\/+$/, ''), ...folders.slice(0, position + 1)].join('/');
}

export class Classification {
  readonly candidates = new Map<string, Candidate>();
  readonly unnamed = new Map<string, string[]>();
  readonly duplicates = new Map<string, string[]>();
  readonly generic = new Map<string, IndexedFileOut[]>();
  readonly extras = new Map<string, IndexedFileOut[]>();
  readonly skipped: { path: string; why: SkipReason }[] = [];
  readonly inStemsFolders: Placed[] = [];
  readonly stemNamed: Placed[] = [];
  readonly datedProjects = new Map<string, string[]>();
  readonly movedProjects = new Map<string, string>();
  readonly samples = new Map<string, IndexedFileOut[]>();
  readonly sharedProjects: { file: string; keys: string[] }[] = [];
  readonly projectTitles = new Map<string, { titles: string[]; paths: string[] }>();
  readonly realTitles = new Map<string, string | null>();
  /** Per project folder while one index's audio is read (its projects are all known then). */
  readonly projectNames = new Map<string, { titleKeys: string[]; nameWords: string[][] }>();

  add(title: string, from: Candidate['from'], folder: string, file?: IndexedFileOut): string {
    const key = nameKey(title);
    if (key === '') return key;
    let candidate = this.candidates.get(key);
    if (!candidate) {
      candidate = { title, from, folders: [], files: [] };
      this.candidates.set(key, candidate);
    } else if (from === 'project' && candidate.from !== 'project') {
      candidate.title = title;
      candidate.from = 'project';
    }
    if (!candidate.folders.includes(folder)) candidate.folders.push(folder);
    if (file && !candidate.files.includes(file)) candidate.files.push(file);
    return key;
  }

  skip(path: string, why: SkipReason): void {
    this.skipped.push({ path, why });
  }
}

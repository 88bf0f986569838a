// Files dropped on a track's card: which is the project, which are versions,
// stems and masters, and which need the user's answer.
import { carriesName } from './nameSpan';
import { linkNameKeys } from './matchTracks';
import { baseName, fileStem, parentDir, samePath } from './paths';
import { archivePattern, projectFileExtensions } from './projects';
import type { FileEntry } from './records';
import { isStemsFolderName } from './stems';

export type PathClass = 'project' | 'sound' | 'archive' | 'folder';

const PROJECT = new RegExp(`\\.(?:${projectFileExtensions.join('|')})$`, 'i');
const SOUND = /\.(?:mp3|wav|flac|aif|aiff|m4a|ogg)$/i;

/** What a dropped path is, by its extension: project files first, then sounds, then archives; anything else is a folder. */
export function classifyPath(path: string): PathClass {
  const name = path.replace(/[\\/]+$/, '');
  if (PROJECT.test(name)) return 'project';
  if (SOUND.test(name)) return 'sound';
  if (archivePattern.test(name)) return 'archive';
  return 'folder';
}

export type DropAsk = { kind: 'project'; path: string; current: string } | { kind: 'sound'; files: FileEntry[] };

export interface SortedDrop {
  project: string | null;
  versions: FileEntry[];
  stems: FileEntry[];
  masters: FileEntry[];
  asks: DropAsk[];
}

function isDroppedStem(path: string): boolean {
  const folder = parentDir(path);
  return isStemsFolderName(baseName(folder)) || isStemsFolderName(baseName(parentDir(folder))) || /^stems?[\s_.-]/i.test(fileStem(path));
}

/** Sorts the dropped files for the track; a second project and sounds without its name are asked about. */
export function sortDroppedFiles(dropped: readonly FileEntry[], track: { names: string[] }, currentProject: string | null): SortedDrop {
  const sorted: SortedDrop = { project: null, versions: [], stems: [], masters: [], asks: [] };
  const keys = linkNameKeys(track);
  const unnamed: FileEntry[] = [];
  for (const file of dropped) {
    const kind = classifyPath(file.path);
    if (kind === 'project' && sorted.project === null && !sorted.asks.some((ask) => ask.kind === 'project')) {
      if (currentProject !== null && !samePath(currentProject, file.path)) sorted.asks.push({ kind: 'project', path: file.path, current: currentProject });
      else sorted.project = file.path;
    } else if (kind === 'sound') {
      if (isDroppedStem(file.path)) sorted.stems.push(file);
      else if (keys.some((key) => carriesName(fileStem(file.path), key))) sorted.versions.push(file);
      else unnamed.push(file);
    } else if (kind === 'archive') {
      sorted.masters.push(file);
    }
  }
  if (unnamed.length > 0) sorted.asks.push({ kind: 'sound', files: unnamed });
  return sorted;
}

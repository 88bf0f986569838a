// Where a path is, told as drive and folders ("Music › Songs › Night Drive").
import type { MusicFolder } from '../../store/files/places';
import { driveNameOf, mountRootOfPath } from '../../format/drives';
import { lastSegment } from '../../format/paths';
import { isPathWithin, relativeToRoot } from '../../scan/paths';

const SEPARATOR = ' › ';

const segmentsOf = (path: string) => path.split(/[\\/]/).filter((part) => part !== '');

/** The last component with its leading non-letters and non-digits dropped ("01_Drafts" stays, "_Mixes" is "Mixes"). */
export function folderDisplayName(path: string): string {
  const last = lastSegment(path);
  return last.replace(/^[^\p{L}\p{N}]+/u, '') || last;
}

/** The deepest music folder holding the path, if any. */
function musicFolderOf(path: string, folders: readonly MusicFolder[]): MusicFolder | null {
  let best: MusicFolder | null = null;
  for (const folder of folders) {
    if (isPathWithin(path, folder.path) && (best === null || folder.path.length > best.path.length)) best = folder;
  }
  return best;
}

function trailSegments(path: string, folders: readonly MusicFolder[], below: boolean): string[] {
  const folder = musicFolderOf(path, folders);
  if (below && folder !== null) return segmentsOf(relativeToRoot(path, folder.path));
  if (folder?.volumeName && folder.volumeRoot && isPathWithin(path, folder.volumeRoot)) {
    return [folder.volumeName, ...segmentsOf(relativeToRoot(path, folder.volumeRoot))];
  }
  const drive = driveNameOf(path);
  const root = mountRootOfPath(path);
  if (drive !== null && root !== null) return [drive, ...segmentsOf(relativeToRoot(path, root))];
  return segmentsOf(path);
}

/** The drive's name and the folders on it, or the path's own segments; with `below`, only those under its music folder. */
export function locationTrail(path: string, folders: readonly MusicFolder[], below = false): string {
  return trailSegments(path, folders, below).join(SEPARATOR);
}

function sharedLength(lists: readonly string[][]): number {
  const shortest = Math.min(...lists.map((list) => list.length));
  let same = 0;
  // One segment at least stays for every path.
  while (same < shortest - 1 && lists.every((list) => list[same] === lists[0][same])) same += 1;
  return same;
}

function cutTexts(lists: readonly string[][]): string[] {
  const cut = sharedLength(lists);
  return lists.map((list) => list.slice(cut).join(SEPARATOR));
}

const characters = (texts: readonly string[]) => texts.reduce((sum, text) => sum + text.length, 0);

/**
 * Each path as its music folder's name and the folders below it (else its
 * trail); two or more different paths lose what they share at the start,
 * from the raw paths or the trails, whichever leaves less, unless that would
 * make two of them read the same.
 */
export function distinctLocationTrails(paths: readonly string[], folders: readonly MusicFolder[]): string[] {
  const trails = paths.map((path) => {
    const folder = musicFolderOf(path, folders);
    return folder === null
      ? trailSegments(path, folders, false)
      : [folderDisplayName(folder.path), ...segmentsOf(relativeToRoot(path, folder.path))];
  });
  const whole = trails.map((trail) => trail.join(SEPARATOR));
  if (new Set(paths).size < 2) return whole;
  const kinds = new Set(paths).size;
  const candidates = [cutTexts(paths.map(segmentsOf)), cutTexts(trails)].filter((texts) => new Set(texts).size === kinds);
  if (candidates.length === 0) return whole;
  return candidates.reduce((best, texts) => (characters(texts) < characters(best) ? texts : best));
}

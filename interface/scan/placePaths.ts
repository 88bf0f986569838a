// Where paths stand among the music folders and the mounted drives.
import { mountRootOfPath } from '../format/drives';
import { isPathWithin, samePath } from './paths';
import type { VolumeOut } from './records';

interface PlacePath {
  path: string;
}

/** The music folder holding the path; the deepest wins. */
export function placeOfPath<P extends PlacePath>(path: string, places: readonly P[]): P | null {
  let best: P | null = null;
  for (const place of places) {
    if (isPathWithin(path, place.path) && (best === null || place.path.length > best.path.length)) best = place;
  }
  return best;
}

/** The folder lies in no music folder and the user did not decline to watch it. */
export function isUnwatchedFolder(folder: string, places: readonly PlacePath[], declined: Iterable<string>): boolean {
  if (placeOfPath(folder, places) !== null) return false;
  for (const other of declined) if (samePath(folder, other)) return false;
  return true;
}

/** The old and the new folder that were swapped: both paths without their common tail. */
export function movedPrefixes(oldPath: string, newPath: string): { from: string; to: string } {
  const from = oldPath.split(/[\\/]/);
  const to = newPath.split(/[\\/]/);
  while (from.length > 0 && to.length > 0 && from[from.length - 1] !== '' && samePath(from[from.length - 1], to[to.length - 1])) {
    from.pop();
    to.pop();
  }
  const joined = (parts: string[]) => parts.join('/').replace(/\/+$/, '');
  return { from: joined(from), to: joined(to) };
}

/**
 * No mounted volume holds the path, or only the system disk does while the
 * path names a drive's mount point (its drive is not mounted).
 */
export function isOffMountedDrives(path: string, volumes: readonly VolumeOut[]): boolean {
  let deepest: string | null = null;
  for (const volume of volumes) {
    if (isPathWithin(path, volume.root) && (deepest === null || volume.root.length > deepest.length)) deepest = volume.root;
  }
  if (deepest === null) return true;
  return deepest === '/' && mountRootOfPath(path) !== null;
}

// Paths shown as short trails of folder names ("Music › Album › Night Drive")
// for the relink review.
import { mountRootOfPath } from '../../format/drives';
import { placeOfPath } from '../../scan/placePaths';
import { relativeToRoot } from '../../scan/paths';
import type { MusicFolder } from '../../store/files/places';
import { folderDisplayName } from '../../card/files/locationTrails';
import { driveRootOf } from './findMovedFolders';

const segmentsOf = (path: string) => path.split(/[\\/]/).filter((part) => part !== '');

function cleanSegment(segment: string): string {
  return segment.replace(/^[^\p{L}\p{N}]+/u, '') || segment;
}

function sharedLength(groups: readonly string[][]): number {
  const shortest = Math.min(...groups.map((parts) => parts.length));
  let length = 0;
  while (length < shortest - 2 && groups.every((parts) => parts[length] === groups[0][length])) length += 1;
  return length;
}

/**
 * The trail maker for a set of paths: a path in a music folder starts at that
 * folder's name; other paths drop the leading folders that 3 or more of them
 * on one drive share, else a drive's mount folders before its name.
 */
export function makePathTrail(paths: readonly string[], folders: readonly MusicFolder[]): (path: string) => string[] {
  const groups = new Map<string, string[][]>();
  for (const path of paths) {
    if (placeOfPath(path, folders) !== null) continue;
    const root = driveRootOf(path);
    groups.set(root, [...(groups.get(root) ?? []), segmentsOf(path)]);
  }
  const dropped = new Map<string, number>();
  for (const [root, group] of groups) {
    if (group.length < 3) continue;
    const shared = sharedLength(group);
    if (shared > segmentsOf(root).length) dropped.set(root, shared);
  }
  return (path) => {
    const folder = placeOfPath(path, folders);
    if (folder !== null) return [folderDisplayName(folder.path), ...segmentsOf(relativeToRoot(path, folder.path))].map(cleanSegment);
    const parts = segmentsOf(path);
    const drop = dropped.get(driveRootOf(path));
    if (drop !== undefined) return parts.slice(drop).map(cleanSegment);
    const mount = mountRootOfPath(path);
    const mountParts = mount === null ? 0 : segmentsOf(mount).length - 1;
    return (parts.length > mountParts + 1 ? parts.slice(mountParts) : parts).map(cleanSegment);
  };
}

/** The segments from `start` (clamped) joined with " › ", after "… " when some were cut. */
export function formatPathTrail(segments: readonly string[], start: number): string {
  const from = Math.max(0, Math.min(start, segments.length - 1));
  const text = segments.slice(from).join(' › ');
  return from > 0 ? `… ${text}` : text;
}

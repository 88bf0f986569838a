// What a change of the mounted volumes calls for: a full check when a music
// folder's drive came or went, a light one when only track folders did.
import { isPathWithin } from '../scan/paths';
import type { VolumeOut } from '../scan/records';

export type CheckScope = 'full' | 'light' | null;

const sameVolume = (a: VolumeOut, b: VolumeOut) => a.root === b.root && a.uuid === b.uuid;

/** The check a change from `before` to `after` calls for; null for none. */
export function volumesChangeScope(
  before: readonly VolumeOut[],
  after: readonly VolumeOut[],
  places: readonly { path: string; volumeUuid: string | null }[],
  trackPaths: readonly string[],
): CheckScope {
  const lacking = (list: readonly VolumeOut[], other: readonly VolumeOut[]) => list.filter((volume) => !other.some((known) => sameVolume(known, volume)));
  const changed = [...lacking(before, after), ...lacking(after, before)].filter((volume) => volume.root !== '/');
  if (changed.length === 0) return null;
  const onChanged = (path: string) => changed.some((volume) => isPathWithin(path, volume.root));
  if (places.some((place) => (place.volumeUuid !== null && changed.some((volume) => volume.uuid === place.volumeUuid)) || onChanged(place.path))) return 'full';
  return trackPaths.some(onChanged) ? 'light' : null;
}

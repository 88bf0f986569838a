// In-memory changes of the loaded tracks after status and check writes, and
// the re-read of touched times they call for.
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { CheckPatch, StatusPatch } from '../window/windowCommands';

/** The tracks with the patch's status on each of its platforms; untouched tracks stay the same objects. */
export function applyStatusPatch(tracks: readonly CatalogTrack[], patch: StatusPatch): CatalogTrack[] {
  const ids = new Set(patch.trackIds);
  return tracks.map((track) => {
    if (!ids.has(track.id)) return track;
    const statusByPlatform = { ...track.statusByPlatform };
    for (const platformId of patch.platformIds) statusByPlatform[platformId] = patch.status;
    return { ...track, statusByPlatform };
  });
}

/** Whether the patch changes any cell of the tracks. */
export function statusPatchChanges(tracks: readonly CatalogTrack[], patch: StatusPatch): boolean {
  const ids = new Set(patch.trackIds);
  return tracks.some(
    (track) => ids.has(track.id) && patch.platformIds.some((platformId) => (track.statusByPlatform[platformId] ?? 'not_marked') !== patch.status),
  );
}

export function checkAttributeKey(checkId: string): string {
  return `check:${checkId}`;
}

/** The tracks with the check's value "1" set or removed. */
export function applyCheckPatch(tracks: readonly CatalogTrack[], patch: CheckPatch): CatalogTrack[] {
  const ids = new Set(patch.trackIds);
  const key = checkAttributeKey(patch.checkId);
  return tracks.map((track) => {
    if (!ids.has(track.id)) return track;
    const attributes = { ...track.attributes };
    if (patch.done) attributes[key] = ['1'];
    else delete attributes[key];
    return { ...track, attributes };
  });
}

/** The tracks with the touched times read back. */
export function applyTouchedTimes(tracks: readonly CatalogTrack[], times: ReadonlyMap<string, string>): CatalogTrack[] {
  return tracks.map((track) => {
    const touchedAt = times.get(track.id);
    return touchedAt === undefined || touchedAt === track.touchedAt ? track : { ...track, touchedAt };
  });
}

/**
 * Re-reads touched times one read at a time: ids asked for while a read runs
 * are gathered into the next one; a result that a newer reload overtook
 * (the reload counter moved since the read began) is dropped.
 */
export function touchedTimesRereader(
  read: (ids: string[]) => Promise<Map<string, string>>,
  reloadCount: () => number,
  apply: (times: Map<string, string>) => void,
): (ids: readonly string[]) => void {
  let waiting = new Set<string>();
  let running = false;
  const next = async () => {
    running = true;
    while (waiting.size > 0) {
      const ids = [...waiting];
      waiting = new Set();
      const startedAt = reloadCount();
      try {
        const times = await read(ids);
        if (reloadCount() === startedAt) apply(times);
      } catch (error) {
        console.warn('touched times:', error);
      }
    }
    running = false;
  };
  return (ids) => {
    for (const id of ids) waiting.add(id);
    if (!running) void next();
  };
}

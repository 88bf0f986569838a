// The index of names in use, for telling a new or renamed track's name apart.
import type { CatalogTrack, NameEntry } from './catalogTypes';

export interface NamedTrack {
  id: string;
  title: string;
  stage: string;
}

/** A name in the catalogue's lookup form. */
export function nameKey(name: string): string {
  return name.trim().toLowerCase();
}

/**
 * Every name in use (titles, names on platforms, past titles) to the tracks
 * bearing it, each track once per name.
 */
export function buildNameIndex(tracks: readonly CatalogTrack[], nameEntries: readonly NameEntry[]): Map<string, NamedTrack[]> {
  const index = new Map<string, NamedTrack[]>();
  const byId = new Map<string, NamedTrack>();
  const add = (name: string | null | undefined, track: NamedTrack) => {
    const key = nameKey(name ?? '');
    if (!key) return;
    const bearers = index.get(key);
    if (!bearers) index.set(key, [track]);
    else if (!bearers.some((bearer) => bearer.id === track.id)) bearers.push(track);
  };
  for (const track of tracks) {
    const named = { id: track.id, title: track.title, stage: track.stage };
    byId.set(track.id, named);
    add(track.title, named);
  }
  for (const entry of nameEntries) {
    const named = byId.get(entry.id) ?? { id: entry.id, title: entry.title, stage: entry.stage };
    add(entry.title, named);
    for (const alias of Object.values(entry.aliases)) add(alias, named);
    for (const past of entry.pastNames) add(past, named);
  }
  return index;
}

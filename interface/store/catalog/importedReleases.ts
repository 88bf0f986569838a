// Release names and codes given for imported tracks, matched to the
// catalogue's releases or planned as new ones.
import type { ReleaseKind } from './releases';

/** The "|"-separated parts of a cell, trimmed. */
export function splitPipes(text: string): string[] {
  return text.split('|').map((part) => part.trim());
}

/** Releases are found by title trimmed, spaces collapsed, lower case. */
export function releaseTitleKey(title: string): string {
  return title.trim().replace(/\s+/g, ' ').toLowerCase();
}

export interface ImportedReleaseCells {
  trackId: string;
  title: string;
  releaseTitles: readonly string[];
  upcs: readonly string[];
}

export interface KnownRelease {
  id: string;
  title: string;
  upc: string | null;
}

export interface PlannedRelease {
  /** "new:" and a running number. */
  key: string;
  title: string;
  upc: string | null;
  kind: ReleaseKind;
}

export interface ImportedReleasePlan {
  releases: PlannedRelease[];
  /** Each (release, track) once; the release is an existing id or a planned key. */
  links: Array<{ release: string; trackId: string }>;
}

/** Pairs the k-th title with the k-th code of each track; a code wins over a title. */
export function matchImportedReleases(tracks: readonly ImportedReleaseCells[], existing: readonly KnownRelease[]): ImportedReleasePlan {
  const byUpc = new Map<string, { key: string; upc: string | null }>();
  const byTitle = new Map<string, { key: string; upc: string | null }>();
  const remember = (key: string, title: string, upc: string | null) => {
    const entry = { key, upc };
    if (upc && !byUpc.has(upc)) byUpc.set(upc, entry);
    const titleKey = releaseTitleKey(title);
    if (titleKey !== '' && !byTitle.has(titleKey)) byTitle.set(titleKey, entry);
  };
  for (const release of existing) remember(release.id, release.title, release.upc?.trim() || null);

  const releases: PlannedRelease[] = [];
  const links: ImportedReleasePlan['links'] = [];
  const linked = new Set<string>();
  const users = new Map<string, number>();
  for (const track of tracks) {
    for (let k = 0; k < Math.max(track.releaseTitles.length, track.upcs.length); k += 1) {
      const title = (track.releaseTitles[k] ?? '').trim();
      const upc = (track.upcs[k] ?? '').trim() || null;
      if (title === '' && upc === null) continue;
      let key = upc ? byUpc.get(upc)?.key : undefined;
      if (key === undefined && title !== '') {
        const named = byTitle.get(releaseTitleKey(title));
        if (named && (upc === null || named.upc === null || named.upc === upc)) key = named.key;
      }
      if (key === undefined) {
        key = `new:${releases.length + 1}`;
        releases.push({ key, title: title || track.title, upc, kind: 'single' });
        remember(key, title || track.title, upc);
      }
      const pair = `${key}\u0000${track.trackId}`;
      if (linked.has(pair)) continue;
      linked.add(pair);
      links.push({ release: key, trackId: track.trackId });
      users.set(key, (users.get(key) ?? 0) + 1);
    }
  }
  for (const release of releases) release.kind = (users.get(release.key) ?? 0) > 1 ? 'album' : 'single';
  return { releases, links };
}

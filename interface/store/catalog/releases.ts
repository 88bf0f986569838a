// Reads of releases and their track lists for the catalogue load.
import type { CatalogDb } from '../db/catalogDb';
import { textOrNull } from '../db/sql';

/** Between release titles, or their codes, written on one line. */
export const releaseSeparator = ' | ';

export type ReleaseKind = 'album' | 'ep' | 'single' | 'pack';
const KINDS: readonly ReleaseKind[] = ['album', 'ep', 'single', 'pack'];

export interface Release {
  id: string;
  title: string;
  kind: ReleaseKind;
  releasedBy: string | null;
  releaseDate: string | null;
  datePrecision: string | null;
  link: string | null;
  upc: string | null;
  kindManual: boolean;
  updatedAt: string;
}

export interface ReleaseLink {
  releaseId: string;
  trackId: string;
  position: number;
  isrc: string | null;
}

/** Dated releases first, later dates first; then undated; equal dates by title. */
export function sortReleases(releases: readonly Release[]): Release[] {
  return [...releases].sort((a, b) => {
    if (a.releaseDate !== b.releaseDate) {
      if (!a.releaseDate) return 1;
      if (!b.releaseDate) return -1;
      return a.releaseDate < b.releaseDate ? 1 : -1;
    }
    return a.title.localeCompare(b.title);
  });
}

/** Every release, sorted for the views. Reads only; rejects with the bridge's error. */
export async function loadReleases(db: CatalogDb): Promise<Release[]> {
  const rows = await db.select(
    'SELECT id, title, kind, released_by, release_date, release_date_precision, link, upc, kind_manual, updated_at FROM releases',
  );
  return sortReleases(
    rows.map((row) => ({
      id: String(row.id),
      title: String(row.title),
      kind: KINDS.includes(row.kind as ReleaseKind) ? (row.kind as ReleaseKind) : 'album',
      releasedBy: textOrNull(row.released_by),
      releaseDate: textOrNull(row.release_date),
      datePrecision: textOrNull(row.release_date_precision),
      link: textOrNull(row.link),
      upc: textOrNull(row.upc),
      kindManual: Number(row.kind_manual) === 1,
      updatedAt: String(row.updated_at),
    })),
  );
}

/** Every release's tracks by release, in their positions. Reads only; rejects with the bridge's error. */
export async function loadReleaseLinks(db: CatalogDb): Promise<ReleaseLink[]> {
  const rows = await db.select(
    'SELECT release_id, track_id, position, isrc FROM release_tracks ORDER BY release_id, position, rowid',
  );
  return rows.map((row) => ({
    releaseId: String(row.release_id),
    trackId: String(row.track_id),
    position: Number(row.position),
    isrc: textOrNull(row.isrc),
  }));
}

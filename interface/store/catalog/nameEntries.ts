// Every track's names for duplicate detection, from statements the catalogue
// load shares: its title, its names on platforms and its past names.
import type { CatalogDb } from '../db/catalogDb';
import type { ColumnTable } from '../db/columnRows';
import { isWorkingTrack, type NameEntry } from './catalogTypes';

/** Names on platforms in row order; blank ones are the readers' to drop (the search keeps spaces-only ones). */
export const NAMES_ON_PLATFORMS =
  "SELECT track_id, platform_id, name_on_platform FROM track_platform_status WHERE COALESCE(name_on_platform, '') <> '' ORDER BY rowid";

/** Past names that are not blank, oldest first. */
export const NAME_HISTORY =
  "SELECT track_id, platform_id, old_title FROM track_title_history WHERE TRIM(old_title) <> '' ORDER BY changed_at, rowid";

/** SQLite's TRIM drops spaces only: a name is blank when nothing else is in it. */
const NOT_SPACES = /[^ ]/;

/**
 * The entries in the tracks' row order, from answers with the tracks' id,
 * title, stage, catalog_no and track_rowid, `NAMES_ON_PLATFORMS` and
 * `NAME_HISTORY`. Working titles of working tracks are left out.
 */
export function nameEntriesOf(tracks: ColumnTable, names: ColumnTable, history: ColumnTable): NameEntry[] {
  const ids = tracks.column('id');
  const titles = tracks.column('title');
  const stages = tracks.column('stage');
  const catalogNos = tracks.column('catalog_no');
  const rowids = tracks.column('track_rowid');
  const order = Array.from({ length: tracks.rows }, (_, at) => at).sort((a, b) => Number(rowids[a]) - Number(rowids[b]));
  const entries = new Map<string, NameEntry>();
  const working = new Set<string>();
  for (const at of order) {
    const id = ids[at] as string;
    entries.set(id, { id, title: titles[at] as string, stage: stages[at] as string, aliases: {}, pastNames: [] });
    if (isWorkingTrack(stages[at], catalogNos[at])) working.add(id);
  }
  const nameTracks = names.column('track_id');
  const namePlatforms = names.column('platform_id');
  const nameTexts = names.column('name_on_platform');
  for (let row = 0; row < names.rows; row++) {
    const entry = entries.get(nameTracks[row] as string);
    if (entry && NOT_SPACES.test(String(nameTexts[row]))) entry.aliases[namePlatforms[row] as string] = nameTexts[row] as string;
  }
  const pastTracks = history.column('track_id');
  const pastPlatforms = history.column('platform_id');
  const pastTexts = history.column('old_title');
  for (let row = 0; row < history.rows; row++) {
    const trackId = pastTracks[row] as string;
    const entry = entries.get(trackId);
    if (entry && !(pastPlatforms[row] === null && working.has(trackId))) entry.pastNames.push(pastTexts[row] as string);
  }
  return [...entries.values()];
}

/** The name entries alone. Reads only; rejects with the bridge's error. */
export async function loadNameEntries(db: CatalogDb): Promise<NameEntry[]> {
  const [tracks, names, history] = await Promise.all([
    db.selectColumns('SELECT id, title, stage, catalog_no, rowid AS track_rowid FROM tracks'),
    db.selectColumns(NAMES_ON_PLATFORMS),
    db.selectColumns(NAME_HISTORY),
  ]);
  return nameEntriesOf(tracks, names, history);
}

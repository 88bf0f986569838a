// Emptying the catalogue: its tracks only, or everything back to a fresh install.
import type { CatalogDb } from '../db/catalogDb';
import { clearSetupSkipped, resetHints } from './onboardingState';
import { removeStored } from '../../shell/storage';
import { SYNCED_PREF_KEYS } from '../db/syncedPrefs';

/** Tables emptied by both resets, children first. */
export const TRACK_TABLES = [
  'track_todos',
  'track_fixes',
  'release_tracks',
  'releases',
  'track_title_history',
  'track_versions',
  'track_tags',
  'track_platform_status',
  'track_attributes',
  'tags',
  'tracks',
];
export const STRUCTURE_TABLES = ['list_platforms', 'platforms', 'platform_groups', 'lists'];
export const BOARD_AND_PREFERENCE_TABLES = ['todo_template_items', 'todo_templates', 'wip_stages', 'app_state'];

/**
 * Deletes every track with its rows ("tracks"), and with "all" also the
 * platforms, groups, lists, board set-up and catalogue-bound preferences,
 * leaving the one list "stocks" and offering the first-run setup and hints
 * again. Music folders and file answers stay. One statement at a time: a
 * failure stops it part way, which is why the caller takes a backup first.
 */
export async function resetCatalog(db: CatalogDb, mode: 'tracks' | 'all'): Promise<void> {
  for (const table of TRACK_TABLES) await db.execute(`DELETE FROM ${table}`);
  if (mode === 'tracks') return;
  for (const table of STRUCTURE_TABLES) await db.execute(`DELETE FROM ${table}`);
  await db.execute("INSERT OR IGNORE INTO lists (id, name, sort_order) VALUES ('stocks', 'Audio stocks', 1)");
  for (const table of BOARD_AND_PREFERENCE_TABLES) await db.execute(`DELETE FROM ${table}`);
  for (const key of SYNCED_PREF_KEYS) removeStored(key);
  clearSetupSkipped();
  resetHints();
}

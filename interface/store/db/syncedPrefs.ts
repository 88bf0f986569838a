// The twelve preferences that belong to the catalogue rather than to the
// window: kept in local storage for the views and mirrored into app_state so
// that they travel with the catalogue file into backups and restores.
import type { CatalogDb } from './catalogDb';
import { readStored, removeStored, writeStored } from '../../shell/storage';

export const SYNCED_PREF_KEYS = [
  'pq.fieldPlacement',
  'pq.listVisByList',
  'pq.keptDuplicates',
  'pq.wipCardDetail',
  'pq.wipUntouched',
  'pq.vocabLists',
  'pq.vocabFav',
  'pq.vocabCustom',
  'pq.trackFields',
  'pq.trackChecks',
  'pq.wipSeeded',
  'pq.yourDetails',
] as const;

export type SyncedPrefKey = (typeof SYNCED_PREF_KEYS)[number];

/** The seeding marker: removed from the window when the catalogue lacks it. */
const SEEDED_KEY: SyncedPrefKey = 'pq.wipSeeded';

let rememberedDb: CatalogDb | null = null;
const listeners: Array<() => void> = [];

/** Writes one preference row; any failure is swallowed. */
async function upsertPref(db: CatalogDb, key: string, value: string): Promise<void> {
  try {
    await db.execute(
      "INSERT INTO app_state (key, value, updated_at) VALUES (?, ?, datetime('now')) " +
        'ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at',
      [key, value],
    );
  } catch {
    // The value stays where it could be written: the window.
  }
}

/**
 * Remembers the handle for later writes, then reconciles the twelve keys:
 * the table's value wins; a value only the window has is copied up; a
 * `pq.wipSeeded` the table lacks is removed from the window. Never rejects.
 */
export async function syncPrefsFromDb(db: CatalogDb): Promise<void> {
  rememberedDb = db;
  let rows: Array<{ key: unknown; value: unknown }>;
  try {
    rows = await db.select('SELECT key, value FROM app_state');
  } catch {
    return;
  }
  const stored = new Map(rows.map((row) => [String(row.key), String(row.value)]));
  for (const key of SYNCED_PREF_KEYS) {
    const tableValue = stored.get(key);
    if (tableValue !== undefined) {
      writeStored(key, tableValue);
    } else if (key === SEEDED_KEY) {
      removeStored(key);
    } else {
      const windowValue = readStored(key);
      if (windowValue !== null) await upsertPref(db, key, windowValue);
    }
  }
}

/**
 * Stores a catalogue-bound preference in the window and starts its write to
 * the table without waiting (nothing goes to the table before the first
 * sync). Failures are ignored; always answers true.
 */
export function setSyncedPref(key: SyncedPrefKey, value: string): boolean {
  writeStored(key, value);
  if (rememberedDb) void upsertPref(rememberedDb, key, value);
  return true;
}

/** Adds a listener of preference changes; answers its removal. */
export function onPrefsChanged(listener: () => void): () => void {
  listeners.push(listener);
  return () => {
    const at = listeners.indexOf(listener);
    if (at >= 0) listeners.splice(at, 1);
  };
}

/** Calls every listener registered now, in registration order. */
export function notifyPrefsChanged(): void {
  for (const listener of [...listeners]) listener();
}

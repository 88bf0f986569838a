// Found folders the user hid from the folder findings (table folder_inbox).
import type { CatalogDb } from '../db/catalogDb';

/** The hidden paths. Rejects with the bridge's error. */
export async function loadHiddenFolders(db: CatalogDb): Promise<Set<string>> {
  const rows = await db.select<{ path: string }>('SELECT path FROM folder_inbox');
  return new Set(rows.map((row) => String(row.path)));
}

/** Hides the folder; hiding it again changes nothing. Rejects with the bridge's error. */
export async function hideInboxFolder(db: CatalogDb, path: string): Promise<void> {
  await db.execute('INSERT OR IGNORE INTO folder_inbox (path) VALUES (?)', [path]);
}

/** Shows the folder again. Rejects with the bridge's error. */
export async function unhideInboxFolder(db: CatalogDb, path: string): Promise<void> {
  await db.execute('DELETE FROM folder_inbox WHERE path = ?', [path]);
}

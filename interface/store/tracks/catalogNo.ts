// Catalogue numbers are free labels; the next one counts on the last digit run.
import type { CatalogDb } from '../db/catalogDb';

/** The label with its last digit run increased by one at its old width; "1" without digits. */
export function incrementCatalogNo(label: string): string {
  const match = /(\d+)(\D*)$/.exec(label);
  if (!match) return '1';
  const digits = match[1];
  const next = (BigInt(digits) + 1n).toString().padStart(digits.length, '0');
  return label.slice(0, match.index) + next + match[2];
}

/** The number after `newest` that none of `taken` (trimmed, lower-cased) holds. */
export function nextFreeCatalogNo(newest: string | null, taken: ReadonlySet<string>): string {
  let next = newest === null ? '1' : incrementCatalogNo(newest);
  for (let tries = 0; tries < taken.size && taken.has(next.trim().toLowerCase()); tries++) {
    next = incrementCatalogNo(next);
  }
  return next;
}

/** The next catalogue number, counted on from the newest numbered row. Reads only; rejects with the bridge's error. */
export async function nextCatalogNo(db: CatalogDb): Promise<string> {
  const rows = await db.select<{ catalog_no: string }>(
    "SELECT catalog_no FROM tracks WHERE TRIM(COALESCE(catalog_no, '')) <> '' ORDER BY rowid DESC",
  );
  const taken = new Set(rows.map((row) => String(row.catalog_no).trim().toLowerCase()));
  return nextFreeCatalogNo(rows.length > 0 ? String(rows[0].catalog_no).trim() : null, taken);
}

/**
 * Stores the trimmed number, or the next one when blank; answers the number stored.
 * Rejects with the bridge's error.
 */
export async function setCatalogNumber(db: CatalogDb, id: string, text: string): Promise<string> {
  const number = text.trim() || (await nextCatalogNo(db));
  await db.execute('UPDATE tracks SET catalog_no = ? WHERE id = ?', [number, id]);
  return number;
}

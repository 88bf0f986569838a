// The user's answers about single files (table file_answers): "out" (the file
// is not the track's) and "not-copies".
import type { CatalogDb } from '../db/catalogDb';

export type FileAnswer = 'out' | 'not-copies';

/** Path → answer. Rejects with the bridge's error. */
export async function loadFileAnswers(db: CatalogDb): Promise<Map<string, string>> {
  const rows = await db.select<{ path: string; answer: string }>('SELECT path, answer FROM file_answers');
  return new Map(rows.map((row) => [String(row.path), String(row.answer)]));
}

/** Stores the answer for each path, stamped now; one statement per path. Rejects with the bridge's error; earlier paths stay. */
export async function saveFileAnswers(db: CatalogDb, paths: readonly string[], answer: FileAnswer): Promise<void> {
  for (const path of paths) {
    await db.execute(
      "INSERT INTO file_answers (path, answer, at) VALUES (?, ?, datetime('now')) " +
        'ON CONFLICT(path) DO UPDATE SET answer = excluded.answer, at = excluded.at',
      [path, answer],
    );
  }
}

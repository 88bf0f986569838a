// The catalogue's lines of the diagnostics report that the About tab sends.
import type { CatalogDb } from '../store/db/catalogDb';

export interface CatalogFacts {
  tracks: number | null;
  platforms: number | null;
  lists: number | null;
  /** Unix seconds of the newest backup, or null when there is none. */
  lastBackup: number | null;
  backupsKept: number;
  journalMerge: string;
  autoCheck: boolean;
  /** The last noted events joined by " · ", or "" when none was noted. */
  recent: string;
}

function utcMinute(unixSeconds: number): string {
  return new Date(unixSeconds * 1000).toISOString().slice(0, 16).replace('T', ' ');
}

/** Five lines joined by line breaks; "?" stands for a number that could not be read. */
export function diagnosticsCatalogLine(facts: CatalogFacts): string {
  const count = (n: number | null) => (n === null ? '?' : String(n));
  return [
    `tracks: ${count(facts.tracks)} · platforms: ${count(facts.platforms)} · lists: ${count(facts.lists)}`,
    `last backup: ${facts.lastBackup === null ? 'none' : utcMinute(facts.lastBackup)} (${facts.backupsKept} kept)`,
    `journal merge: ${facts.journalMerge}`,
    `updates: auto-check ${facts.autoCheck ? 'on' : 'off'}`,
    facts.recent === '' ? 'recent: nothing noted this launch' : `recent: ${facts.recent}`,
  ].join('\n');
}

/** The numbers of tracks, platforms and lists in one query; unknown (null) without a catalogue or on failure. */
export async function catalogCounts(db: CatalogDb | null): Promise<Pick<CatalogFacts, 'tracks' | 'platforms' | 'lists'>> {
  if (!db) return { tracks: null, platforms: null, lists: null };
  try {
    const [row] = await db.select<{ tracks: number; platforms: number; lists: number }>(
      'SELECT (SELECT COUNT(*) FROM tracks) AS tracks, (SELECT COUNT(*) FROM platforms) AS platforms, (SELECT COUNT(*) FROM lists) AS lists',
    );
    return { tracks: Number(row.tracks), platforms: Number(row.platforms), lists: Number(row.lists) };
  } catch {
    return { tracks: null, platforms: null, lists: null };
  }
}

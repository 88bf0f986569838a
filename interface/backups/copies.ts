// Backup copies as the screens list them: the host's entries merged by file
// name, the intact ones by time, and which computer a copy came from.
import { translate } from '../i18n/translate';

export type CopyPlace = 'local' | 'folder' | 'file';

/** One copy file as the host describes it. */
export interface BackupEntry {
  name: string;
  path: string;
  when: number;
  size: number;
  place: CopyPlace;
  device: string;
  intact: boolean;
}

export interface BackupResult {
  entry: BackupEntry;
  mirrored: boolean;
  mirror_error: string | null;
}

export interface DataInfo {
  db_path: string;
  db_size: number;
  backups_dir: string;
  folder: string | null;
  folder_ok: boolean;
  last_backup: BackupEntry | null;
  count: number;
  launch_error: string | null;
  device: string;
}

/** One row of the Backups tab: a copy under one name, in one or both places. */
export interface CopyRow {
  key: string;
  when: number;
  size: number;
  device: string;
  places: CopyPlace[];
  intact: boolean;
  /** What a restore uses: an intact entry, a local one before a mirror one. */
  source: BackupEntry;
}

function betterSource(current: BackupEntry, candidate: BackupEntry): BackupEntry {
  if (candidate.intact !== current.intact) return candidate.intact ? candidate : current;
  return current.place !== 'local' && candidate.place === 'local' ? candidate : current;
}

/** The entries merged by file name, newest first; a mirrored copy is one row. */
export function mergeCopiesByName(entries: readonly BackupEntry[]): CopyRow[] {
  const rows = new Map<string, CopyRow>();
  for (const entry of entries) {
    const row = rows.get(entry.name);
    if (!row) {
      rows.set(entry.name, {
        key: entry.name,
        when: entry.when,
        size: entry.size,
        device: entry.device,
        places: [entry.place],
        intact: entry.intact,
        source: entry,
      });
      continue;
    }
    if (!row.places.includes(entry.place)) row.places.push(entry.place);
    row.intact ||= entry.intact;
    row.source = betterSource(row.source, entry);
  }
  return [...rows.values()].sort((a, b) => b.when - a.when);
}

/** The intact entries, one per time (a local one before a mirror one), newest first. */
export function intactCopiesByTime(entries: readonly BackupEntry[]): BackupEntry[] {
  const byTime = new Map<number, BackupEntry>();
  for (const entry of entries) {
    if (!entry.intact) continue;
    const kept = byTime.get(entry.when);
    if (!kept || (kept.place !== 'local' && entry.place === 'local')) byTime.set(entry.when, entry);
  }
  return [...byTime.values()].sort((a, b) => b.when - a.when);
}

/** The computer's name part of a slug: the text before its first ".". */
export function slugName(slug: string): string {
  const dot = slug.indexOf('.');
  return dot < 0 ? slug : slug.slice(0, dot);
}

/** The name of the computer a copy came from, or null when it is this one or unknown. */
export function copyOriginLabel(copySlug: string, thisSlug: string): string | null {
  if (copySlug === '' || copySlug === thisSlug) return null;
  const name = slugName(copySlug);
  if (name !== slugName(thisSlug)) return name;
  if (copySlug.includes('.') && thisSlug.includes('.')) return translate('another {name}', { name });
  return null;
}

/** The name a saved copy is offered under: the UTC date of today. */
export function savedCopyName(now: Date = new Date()): string {
  return `quillmar-${now.toISOString().slice(0, 10)}.db`;
}

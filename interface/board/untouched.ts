// How long a card has gone without the user's own edit, in whole weeks.
import { readStored } from '../shell/storage';

export const UNTOUCHED_KEY = 'pq.wipUntouched';
export const UNTOUCHED_EVENT = 'pq-untouched';
export type UntouchedSetting = '1' | '2' | '4' | 'off';

const WEEK_MS = 7 * 24 * 60 * 60 * 1000;

/** The stored threshold; anything unknown means two weeks. */
export function untouchedSetting(stored: string | null = readStored(UNTOUCHED_KEY)): UntouchedSetting {
  return stored === '1' || stored === '2' || stored === '4' || stored === 'off' ? stored : '2';
}

/** A stored time read as UTC: "YYYY-MM-DD HH:MM:SS", or ISO with a zone. NaN when unreadable. */
export function parseStoredTime(text: string): number {
  const trimmed = text.trim();
  const plain = /^\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?$/.test(trimmed);
  return Date.parse(plain ? `${trimmed.replace(' ', 'T')}Z` : trimmed);
}

/** The weeks since `touchedAt` when they reach the threshold, else null. */
export function untouchedWeeks(touchedAt: string | null, now: number, setting: UntouchedSetting): number | null {
  if (setting === 'off' || !touchedAt) return null;
  const touched = parseStoredTime(touchedAt);
  if (Number.isNaN(touched)) return null;
  const weeks = Math.floor((now - touched) / WEEK_MS);
  return weeks >= Number(setting) ? weeks : null;
}

// The user's own details that upload forms ask for (artist name, PRO codes):
// lines of a label and a value, kept with the catalogue. Stored text is
// untrusted: unreadable text gives the default lines, bad lines are dropped.
import { useEffect, useState } from 'react';
import { translate } from '../i18n/translate';
import { readStored } from '../shell/storage';
import { setSyncedPref } from '../store/db/syncedPrefs';

export interface DetailLine {
  id: string;
  label: string;
  value: string;
}

const DETAILS_KEY = 'pq.yourDetails';
export const YOUR_DETAILS_EVENT = 'quillmar:your-details';

/** Eight random base-36 characters. */
export function newDetailId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(8));
  return Array.from(bytes, (byte) => (byte % 36).toString(36)).join('');
}

export function defaultDetailLines(): DetailLine[] {
  return [
    translate('Artist name'),
    translate('Legal name'),
    translate('Publisher'),
    translate('PRO'),
    translate('Writer IPI'),
    translate('Publisher IPI'),
  ].map((label) => ({ id: newDetailId(), label, value: '' }));
}

/** The lines of the stored text; missing or unreadable text gives the defaults, an empty list stays empty. */
export function parseDetailLines(text: string | null): DetailLine[] {
  if (text === null) return defaultDetailLines();
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return defaultDetailLines();
  }
  if (!Array.isArray(parsed)) return defaultDetailLines();
  return parsed.flatMap((row: unknown) => {
    if (typeof row !== 'object' || row === null) return [];
    const { id, label, value } = row as Record<string, unknown>;
    if (typeof label !== 'string' || typeof value !== 'string') return [];
    return [{ id: typeof id === 'string' && id !== '' ? id : newDetailId(), label, value }];
  });
}

export function loadDetailLines(): DetailLine[] {
  return parseDetailLines(readStored(DETAILS_KEY));
}

/** Stores every line and tells the window's readers; answers whether storing worked. */
export function saveDetailLines(lines: readonly DetailLine[]): boolean {
  const stored = setSyncedPref(DETAILS_KEY, JSON.stringify(lines.map(({ id, label, value }) => ({ id, label, value }))));
  if (stored) window.dispatchEvent(new Event(YOUR_DETAILS_EVENT));
  return stored;
}

/** The stored lines, read again whenever they are saved. */
export function useYourDetails(): DetailLine[] {
  const [lines, setLines] = useState(loadDetailLines);
  useEffect(() => {
    const reread = () => setLines(loadDetailLines());
    window.addEventListener(YOUR_DETAILS_EVENT, reread);
    return () => window.removeEventListener(YOUR_DETAILS_EVENT, reread);
  }, []);
  return lines;
}

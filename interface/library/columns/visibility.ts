// Which fields a list shows as columns: the defaults, every enabled check on,
// then the list's own stored choices; Key follows BPM until the list chooses.
import { isCheckId } from '../../fields/checks';
import { readStored } from '../../shell/storage';
import { setSyncedPref } from '../../store/db/syncedPrefs';

export type Visibility = Readonly<Record<string, boolean>>;
export type VisibilityByList = Readonly<Record<string, Visibility>>;

const STORE_KEY = 'pq.listVisByList';
const ON_BY_DEFAULT = new Set(['platforms', 'codes']);
const LEGACY_CODE_KEYS = ['isrc', 'iswc', 'upc'];

/** Platforms and Codes on; every other key off. */
export function defaultColumnVisibility(keys: readonly string[]): Record<string, boolean> {
  return Object.fromEntries(keys.map((key) => [key, ON_BY_DEFAULT.has(key)]));
}

/** The list's visibility over `keys`: defaults, enabled checks on, the stored values; Key follows BPM unless stored. */
export function listColumnVisibility(keys: readonly string[], enabledChecks: ReadonlySet<string>, stored: Visibility | undefined): Record<string, boolean> {
  const visibility = defaultColumnVisibility(keys);
  for (const key of keys) if (isCheckId(key) && enabledChecks.has(key)) visibility[key] = true;
  for (const [key, on] of Object.entries(stored ?? {})) if (key in visibility) visibility[key] = on;
  if (stored?.musicalKey === undefined && 'musicalKey' in visibility) visibility.musicalKey = visibility.bpm === true;
  return visibility;
}

/**
 * The list's stored entry after `shown` (what the list showed) became `next`.
 * While the list never chose Key, Key keeps following BPM unless this very
 * change set it apart from what BPM now gives.
 */
export function storedAfterChange(before: Visibility | undefined, shown: Visibility, next: Visibility): Record<string, boolean> {
  const entry: Record<string, boolean> = { ...next };
  const keyUntouched = entry.musicalKey === shown.musicalKey;
  if (before?.musicalKey === undefined && (keyUntouched || entry.musicalKey === (entry.bpm === true))) delete entry.musicalKey;
  return entry;
}

/** Old code keys become `codes`, on when any of them was. */
function upgradeEntry(entry: Record<string, unknown>): Record<string, boolean> {
  const upgraded: Record<string, boolean> = {};
  let codes: boolean | undefined;
  for (const [key, value] of Object.entries(entry)) {
    if (typeof value !== 'boolean') continue;
    if (LEGACY_CODE_KEYS.includes(key)) codes = codes === true || value;
    else upgraded[key] = value;
  }
  if (codes === true) upgraded.codes = true;
  return upgraded;
}

/** The stored map, list id → visibility; missing or unreadable reads as empty. */
export function parseVisibilityByList(text: string | null): Record<string, Record<string, boolean>> {
  if (text === null) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return {};
    const lists: Record<string, Record<string, boolean>> = {};
    for (const [listId, entry] of Object.entries(parsed as Record<string, unknown>)) {
      if (typeof entry === 'object' && entry !== null && !Array.isArray(entry)) lists[listId] = upgradeEntry(entry as Record<string, unknown>);
    }
    return lists;
  } catch {
    return {};
  }
}

export function loadVisibilityByList(): Record<string, Record<string, boolean>> {
  return parseVisibilityByList(readStored(STORE_KEY));
}

/** Writes the whole map to the window and the catalogue. */
export function saveVisibilityByList(lists: VisibilityByList): void {
  setSyncedPref(STORE_KEY, JSON.stringify(lists));
}

// Checks: things done on a track, each a yes-or-no mark. A track has a check
// done when it holds a value under the check's id.
import { notifyFieldsChanged, readStoredJson, storeJson, storedEntries } from './storedDefinitions';

export interface CheckDefinition {
  id: string;
  name: string;
  enabled: boolean;
  order: number;
}

const CHECKS_KEY = 'pq.trackChecks';
const CHECK_PREFIX = 'check:';

export function loadChecks(): CheckDefinition[] {
  return storedEntries(readStoredJson(CHECKS_KEY))
    .map((entry, position) => ({
      id: entry.id,
      name: entry.name,
      enabled: entry.enabled !== false,
      order: typeof entry.order === 'number' && Number.isFinite(entry.order) ? entry.order : position,
    }))
    .sort((a, b) => a.order - b.order);
}

export function saveChecks(list: readonly CheckDefinition[]): void {
  storeJson(CHECKS_KEY, list.map(({ id, name, enabled, order }) => ({ id, name, enabled, order })));
  notifyFieldsChanged();
}

/** A new check, enabled, one past the highest order; not yet stored. */
export function makeCheckDef(name: string): CheckDefinition {
  const highest = loadChecks().reduce((most, check) => Math.max(most, check.order), -1);
  return { id: crypto.randomUUID(), name, enabled: true, order: highest + 1 };
}

/** True when the attribute holds at least one value. */
export function hasValues(attributes: Readonly<Record<string, readonly string[]>>, id: string): boolean {
  return (attributes[id]?.length ?? 0) > 0;
}

export function isCheckId(key: string): boolean {
  return key.startsWith(CHECK_PREFIX);
}

export function checkIdOf(key: string): string {
  return key.slice(CHECK_PREFIX.length);
}

/** The field key of a check. */
export function checkIdFor(id: string): string {
  return `${CHECK_PREFIX}${id}`;
}

/** Cell words that mean Live; the import's status vocabulary reads the same table. */
export const liveStatusWords: readonly string[] = [
  'true',
  'yes',
  'y',
  '✅',
  '✔',
  '☑',
  '✓',
  'да',
  'live',
  'uploaded',
  'published',
  'publish',
  'загружен',
  'залит',
  'есть',
  'ok',
  'ок',
  'accepted',
  'approved',
  'одобрен',
  'одобрено',
  'принят',
];

const DONE_WORDS = new Set(['x', '1', 'done', '+', 'сделано', 'готово', ...liveStatusWords]);

/** Whether an imported cell marks a check as done. */
export function isCheckDoneText(text: string | null | undefined): boolean {
  const word = (text ?? '').trim().toLowerCase();
  return word !== '' && DONE_WORDS.has(word);
}

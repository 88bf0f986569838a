// Reading and writing the stored field definitions. Stored text is
// untrusted: anything unreadable reads as its default, and writes go through
// the catalogue mirror so that they travel with the catalogue file.
import { notifyPrefsChanged, onPrefsChanged, setSyncedPref, type SyncedPrefKey } from '../store/db/syncedPrefs';
import { readStored } from '../shell/storage';

/** The parsed JSON of a stored key, or undefined when it is missing or unreadable. */
export function readStoredJson(key: string): unknown {
  const text = readStored(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

export function storeJson(key: SyncedPrefKey, value: unknown): void {
  setSyncedPref(key, JSON.stringify(value));
}

/** Tells every view that shows fields to recompute; sent once per save. */
export function notifyFieldsChanged(): void {
  notifyPrefsChanged();
}

/** Adds a listener of definition changes; answers its removal. */
export function onFieldsChanged(listener: () => void): () => void {
  return onPrefsChanged(listener);
}

export interface Definition {
  id: string;
  name: string;
  builtin: boolean;
  enabled: boolean;
  order: number;
}

export interface BuiltInDefinition {
  id: string;
  /** The English name, as stored. */
  english: string;
  /** The name in the interface language. */
  name(): string;
  order: number;
}

/** Stored entries with a text id and a text name; a repeated id keeps its first entry. */
export function storedEntries(value: unknown): Array<Record<string, unknown> & { id: string; name: string }> {
  if (!Array.isArray(value)) return [];
  const seen = new Set<string>();
  return value.filter((entry): entry is Record<string, unknown> & { id: string; name: string } => {
    if (typeof entry !== 'object' || entry === null) return false;
    const { id, name } = entry as Record<string, unknown>;
    if (typeof id !== 'string' || id === '' || typeof name !== 'string' || seen.has(id)) return false;
    seen.add(id);
    return true;
  });
}

const numberOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/**
 * Built-in definitions with the user's overrides, then the user's own. A
 * built-in name stays translated unless the user gave it a name of their own.
 */
export function loadDefinitions(key: string, builtIns: readonly BuiltInDefinition[]): Definition[] {
  const entries = storedEntries(readStoredJson(key));
  const byId = new Map(entries.map((entry) => [entry.id, entry]));
  const builtInIds = new Set(builtIns.map((builtIn) => builtIn.id));
  const definitions: Definition[] = builtIns.map((builtIn) => {
    const stored = byId.get(builtIn.id);
    const translated = builtIn.name();
    const own = stored && stored.name !== builtIn.english && stored.name !== translated;
    return {
      id: builtIn.id,
      name: own ? stored.name : translated,
      builtin: true,
      enabled: stored?.enabled !== false,
      order: numberOr(stored?.order, builtIn.order),
    };
  });
  entries.forEach((entry, position) => {
    if (builtInIds.has(entry.id)) return;
    definitions.push({ id: entry.id, name: entry.name, builtin: false, enabled: entry.enabled !== false, order: numberOr(entry.order, position) });
  });
  return definitions.sort((a, b) => a.order - b.order);
}

/** The entries as stored: a built-in name left as shipped is kept in English, so it follows the language. */
export function storedForm(definitions: readonly Definition[], builtIns: readonly BuiltInDefinition[]): Definition[] {
  const byId = new Map(builtIns.map((builtIn) => [builtIn.id, builtIn]));
  return definitions.map(({ id, name, builtin, enabled, order }) => {
    const builtIn = byId.get(id);
    return { id, name: builtIn && name === builtIn.name() ? builtIn.english : name, builtin: builtIn !== undefined || builtin, enabled, order };
  });
}

/** A new own definition: a fresh id, enabled, one past the highest order. */
export function newDefinition(existing: readonly Definition[], name: string): Definition {
  const highest = existing.reduce((most, definition) => Math.max(most, definition.order), -1);
  return { id: crypto.randomUUID(), name, builtin: false, enabled: true, order: highest + 1 };
}

// The kept duplicate groups, "pq.keptDuplicates": one of the preferences that
// travel with the catalogue. Stored text is untrusted; every write stores the
// whole object and tells every view.
import { useSyncExternalStore } from 'react';
import { readStored } from '../shell/storage';
import { notifyPrefsChanged, onPrefsChanged, setSyncedPref } from '../store/db/syncedPrefs';
import type { KeptDuplicates } from './duplicateNames';

const KEY = 'pq.keptDuplicates';
const NONE: KeptDuplicates = Object.freeze({});

/** A stored value read back: anything but an object reads as empty; entries keep only text ids. */
export function parseKeptDuplicates(text: string | null): KeptDuplicates {
  if (text === null) return NONE;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return NONE;
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return NONE;
  const kept: Record<string, string[]> = {};
  for (const [key, ids] of Object.entries(value as Record<string, unknown>)) {
    if (Array.isArray(ids)) kept[key] = ids.filter((id): id is string => typeof id === 'string');
  }
  return kept;
}

let cached: KeptDuplicates | null = null;
let cachedText: string | null = null;

/** The kept groups, read once and again only when the stored text changed (a restore, another window). */
export function readKeptDuplicates(): KeptDuplicates {
  const text = readStored(KEY);
  if (cached === null || text !== cachedText) {
    cached = parseKeptDuplicates(text);
    cachedText = text;
  }
  return cached;
}

/** Stores the whole object (window and catalogue) and re-renders every subscriber. */
export function saveKeptDuplicates(kept: KeptDuplicates): void {
  const text = JSON.stringify(kept);
  setSyncedPref(KEY, text);
  cached = kept;
  cachedText = text;
  notifyPrefsChanged();
}

/** The kept groups, re-rendering when they change. */
export function useKeptDuplicates(): KeptDuplicates {
  return useSyncExternalStore(onPrefsChanged, readKeptDuplicates, readKeptDuplicates);
}

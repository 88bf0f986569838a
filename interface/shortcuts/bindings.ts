// The user's key bindings: only differences from the defaults are stored,
// in "pq.shortcuts" as an object from command id to a combo or null.
import { comboText } from '../kit/keyText';
import { readStored, writeStored } from '../shell/storage';
import { shortcutIds, shortcutTable } from './shortcutTable';

export const SHORTCUTS_KEY = 'pq.shortcuts';

export type StoredBindings = Record<string, string | null>;

/** The stored object, keeping only entries of known ids whose value is a text or null. */
export function readStoredBindings(text: string | null = readStored(SHORTCUTS_KEY)): StoredBindings {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text ?? '{}');
  } catch {
    return {};
  }
  if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return {};
  const kept: StoredBindings = {};
  for (const [id, value] of Object.entries(parsed)) {
    if (shortcutIds.has(id) && (typeof value === 'string' || value === null)) kept[id] = value;
  }
  return kept;
}

/** Each command's effective combo: its stored entry when one exists, else its default. */
export function effectiveBindings(stored: StoredBindings): Record<string, string | null> {
  const bindings: Record<string, string | null> = {};
  for (const command of shortcutTable) {
    bindings[command.id] = Object.hasOwn(stored, command.id) ? stored[command.id] : command.defaultKeys;
  }
  return bindings;
}

let cached: Record<string, string | null> | null = null;
const listeners = new Set<() => void>();
let recording = false;

export function currentBindings(): Record<string, string | null> {
  cached ??= effectiveBindings(readStoredBindings());
  return cached;
}

export function bindingOf(id: string): string | null {
  return currentBindings()[id] ?? null;
}

/** The display text of a command's keys, or null when it has none. */
export function shortcutKeysOf(id: string): string | null {
  const combo = bindingOf(id);
  return combo ? comboText(combo) : null;
}

/** The stored object after giving `id` the combo (or none), before it is written. */
export function rebound(stored: StoredBindings, id: string, combo: string | null): StoredBindings {
  const next: StoredBindings = { ...stored };
  if (combo !== null) {
    const effective = effectiveBindings(stored);
    for (const command of shortcutTable) {
      if (command.id !== id && effective[command.id] === combo) next[command.id] = null;
    }
  }
  next[id] = combo;
  for (const command of shortcutTable) {
    if (Object.hasOwn(next, command.id) && next[command.id] === command.defaultKeys) delete next[command.id];
  }
  return next;
}

function store(next: StoredBindings): void {
  writeStored(SHORTCUTS_KEY, JSON.stringify(next));
  cached = null;
  for (const listener of listeners) listener();
}

export function setBinding(id: string, combo: string | null): void {
  store(rebound(readStoredBindings(), id, combo));
}

export function resetAllBindings(): void {
  store({});
}

/** Listens to binding changes; answers the action that stops listening. */
export function onBindingsChange(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

let capture: ((event: KeyboardEvent) => void) | null = null;

/**
 * While a new combo is recorded nothing matches, the menu shows no keys and
 * every key press goes to `onKey` before anything else sees it.
 */
export function setRecordingShortcut(on: boolean, onKey: ((event: KeyboardEvent) => void) | null = null): void {
  recording = on;
  capture = on ? onKey : null;
  for (const listener of listeners) listener();
}

// Installed as this module loads, so that it runs before the key handlers
// of dialogs and views, which come later.
if (typeof window !== 'undefined' && typeof window.addEventListener === 'function') {
  window.addEventListener(
    'keydown',
    (event) => {
      if (!capture) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      capture(event);
    },
    true,
  );
}

export function isRecordingShortcut(): boolean {
  return recording;
}

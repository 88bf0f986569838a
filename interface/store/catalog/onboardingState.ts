// The window's memory of getting started: the skipped setup, the seen import
// introduction and the hints tour. Every reader treats unusable storage as
// "nothing stored".
import { readStored, removeStored, writeStored } from '../../shell/storage';

const SETUP_SKIPPED = 'pq.setupSkipped';
const IMPORT_INTRO = 'pq.importIntro';
const HINTS = 'pq.hints';
const HINTS_SEEN = 'pq.hintsSeen';
const LAST_VERSION = 'pq.lastVersion';

export const HINT_SETS = ['empty', 'window', 'board', 'ready'] as const;
export type HintSetId = (typeof HINT_SETS)[number];

/** The window event told whenever hints are switched or their seen sets change. */
export const HINTS_EVENT = 'pq:hints';

function tellHints(): void {
  globalThis.dispatchEvent?.(new Event(HINTS_EVENT));
}

/** Whether the setup should open by itself: an empty catalogue the user has not skipped it for. */
export function needsFirstRunSetup(trackCount: number, platformCount: number): boolean {
  return trackCount === 0 && platformCount === 0 && readStored(SETUP_SKIPPED) !== '1';
}

export function markSetupSkipped(): void {
  writeStored(SETUP_SKIPPED, '1');
}

export function clearSetupSkipped(): void {
  removeStored(SETUP_SKIPPED);
}

export function isImportIntroSeen(): boolean {
  return readStored(IMPORT_INTRO) === 'seen';
}

export function markImportIntroSeen(): void {
  writeStored(IMPORT_INTRO, 'seen');
}

export function areHintsOn(): boolean {
  return readStored(HINTS) === 'on';
}

/**
 * Switching on shows everything again (seen sets and the import introduction
 * forgotten); switching off counts the introduction as seen too.
 */
export function setHintsOn(on: boolean): void {
  writeStored(HINTS, on ? 'on' : 'off');
  if (on) {
    removeStored(HINTS_SEEN);
    removeStored(IMPORT_INTRO);
  } else {
    markImportIntroSeen();
  }
  tellHints();
}

/** After the catalogue was emptied: hints on, nothing seen. */
export function resetHints(): void {
  writeStored(HINTS, 'on');
  removeStored(HINTS_SEEN);
  removeStored(IMPORT_INTRO);
}

/** The seen sets; values of no known set are dropped, unreadable storage means none. */
export function seenHintSets(): HintSetId[] {
  const stored = readStored(HINTS_SEEN);
  if (!stored) return [];
  try {
    const parsed: unknown = JSON.parse(stored);
    if (!Array.isArray(parsed)) return [];
    return HINT_SETS.filter((id) => parsed.includes(id));
  } catch {
    return [];
  }
}

export function markHintSetSeen(id: HintSetId): void {
  const seen = seenHintSets();
  if (!seen.includes(id)) writeStored(HINTS_SEEN, JSON.stringify([...seen, id]));
}

/**
 * At each start of the main window, before the version is recorded: hints
 * that were never set become on for a first start and off for an existing
 * installation, and the change is told.
 */
export function settleHintsDefault(): void {
  if (readStored(HINTS) !== null) return;
  writeStored(HINTS, readStored(LAST_VERSION) === null ? 'on' : 'off');
  tellHints();
}

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installMemoryStorage, type MemoryStorage } from '../../testing/memoryStorage';
import {
  areHintsOn,
  clearSetupSkipped,
  isImportIntroSeen,
  markHintSetSeen,
  markSetupSkipped,
  needsFirstRunSetup,
  resetHints,
  seenHintSets,
  setHintsOn,
  settleHintsDefault,
} from './onboardingState';

let storage: MemoryStorage;
let told: string[];

beforeEach(() => {
  storage = installMemoryStorage();
  told = [];
  vi.stubGlobal('dispatchEvent', (event: Event) => told.push(event.type));
});
afterEach(() => vi.unstubAllGlobals());

describe('the first-run setup', () => {
  it.each([
    [0, 0, false, true],
    [0, 0, true, false],
    [1, 0, false, false],
    [0, 3, false, false],
  ])('tracks %i, platforms %i, skipped %s: opens %s', (tracks, platforms, skipped, opens) => {
    if (skipped) markSetupSkipped();
    expect(needsFirstRunSetup(tracks, platforms)).toBe(opens);
  });

  it('opens again once the skip is cleared', () => {
    markSetupSkipped();
    clearSetupSkipped();
    expect(needsFirstRunSetup(0, 0)).toBe(true);
  });
});

describe('switching hints', () => {
  it('on forgets every seen set and the import introduction, and tells the window', () => {
    storage.setItem('pq.hintsSeen', '["window"]');
    storage.setItem('pq.importIntro', 'seen');
    setHintsOn(true);
    expect([areHintsOn(), seenHintSets(), isImportIntroSeen(), told]).toEqual([true, [], false, ['pq:hints']]);
  });

  it('off counts the import introduction as seen', () => {
    setHintsOn(false);
    expect([storage.getItem('pq.hints'), isImportIntroSeen(), told]).toEqual(['off', true, ['pq:hints']]);
  });

  it('a reset turns them on with nothing seen', () => {
    storage.setItem('pq.hints', 'off');
    storage.setItem('pq.hintsSeen', '["empty"]');
    storage.setItem('pq.importIntro', 'seen');
    resetHints();
    expect([areHintsOn(), storage.getItem('pq.hintsSeen'), isImportIntroSeen()]).toEqual([true, null, false]);
  });
});

describe('the seen sets', () => {
  it.each([
    ['["empty","bogus","ready",3]', ['empty', 'ready']],
    ['not json', []],
    ['{"empty":true}', []],
  ])('reading %s gives %j', (stored, wanted) => {
    storage.setItem('pq.hintsSeen', stored);
    expect(seenHintSets()).toEqual(wanted);
  });

  it('marking adds each set once', () => {
    markHintSetSeen('board');
    markHintSetSeen('board');
    markHintSetSeen('empty');
    expect(storage.getItem('pq.hintsSeen')).toBe('["board","empty"]');
  });
});

describe('the hints default at start', () => {
  it.each([
    [null, null, 'on', true],
    ['1.2.0', null, 'off', true],
    ['1.2.0', 'on', 'on', false],
    [null, 'off', 'off', false],
  ])('last version %s, hints %s: %s', (lastVersion, hints, wanted, tells) => {
    if (lastVersion) storage.setItem('pq.lastVersion', lastVersion);
    if (hints) storage.setItem('pq.hints', hints);
    settleHintsDefault();
    expect(storage.getItem('pq.hints')).toBe(wanted);
    expect(told.length > 0).toBe(tells);
  });
});

import { describe, expect, it } from 'vitest';
import { liveRegionText } from './messages';

describe('the live region', () => {
  it.each([
    ['List saved.', null, 'List saved.'],
    ['', 'Deleted 2 tracks...', 'Deleted 2 tracks. Press Control Z to undo.'],
    ['Kept.', 'Moved “Rain”', 'Kept. Moved “Rain”. Press Control Z to undo.'],
    ['', null, ''],
  ])('%j with card %j', (message, card, text) => {
    expect(liveRegionText(message, card)).toBe(text);
  });
});

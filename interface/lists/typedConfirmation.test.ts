import { describe, expect, it } from 'vitest';
import { confirmsName, showsLookAlikeNote } from './typedConfirmation';

describe('the typed confirmation', () => {
  it.each([
    [' stock ', 'Stock', 'en-US', true],
    ['stock', 'Stock', 'en-US', true],
    ['st\u043Eck', 'Stock', 'en-US', false], // a Cyrillic "о"
    ['Audio   stocks', 'Audio stocks', 'en-US', true],
    ['audio\tstocks', 'Audio stocks', 'en-US', true],
    ['audiostocks', 'Audio stocks', 'en-US', false],
    ['cafe\u0301', 'Café', 'en-US', true], // decomposed é
    ['IRMAK', 'ırmak', 'tr-TR', true],
    ['IRMAK', 'ırmak', 'en-US', false],
    ['ДОЖДЬ', 'дождь', 'ru-RU', true],
    ['stoc', 'Stock', 'en-US', false],
    ['', 'Stock', 'en-US', false],
  ])('%j for %j in %s confirms: %s', (typed, name, locale, expected) => {
    expect(confirmsName(typed, name, locale)).toBe(expected);
  });

  it.each([
    ['', false],
    ['   ', false],
    ['stock', false],
    ['st\u043Eck', true],
    ['sto', true],
  ])('the look-alike note for %j: %s', (typed, expected) => {
    expect(showsLookAlikeNote(typed, 'Stock', 'en-US')).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { platformCodeFromName } from './platformCode';

describe('platformCodeFromName', () => {
  it.each([
    ['Music Vine', 'MV'],
    ['Pixabay', 'PIX'],
    ['100audio', '100'],
    ['Adobe / Music Revolution', 'AMR'],
    ['one two three four five', 'OTTF'],
    ['  ', ''],
    ['пять звёзд', 'ПЗ'],
  ])('%j → %j', (name, code) => {
    expect(platformCodeFromName(name)).toBe(code);
  });
});

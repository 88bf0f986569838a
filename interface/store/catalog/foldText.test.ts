import { describe, expect, it } from 'vitest';
import { foldText } from './foldText';

describe('foldText', () => {
  it.each([
    ['Café Noir', 'cafe noir'],
    ['ЁЛКА', 'елка'],
    ['İstanbul', 'istanbul'],
    ['한글', '한글'],
  ])('%j → %j, keeping the length', (text, folded) => {
    expect(foldText(text)).toBe(folded);
    expect(folded.length).toBe(text.length);
  });
});

import { describe, expect, it } from 'vitest';
import { findYear, numberText } from './cellNumbers';

describe('findYear', () => {
  it.each([
    ['2019', 2019],
    ['Album (1999 remaster)', 1999],
    ['2099 and 1900', 2099],
    ['12019', null],
    ['2019a', null],
    ['1899', null],
    ['2100', null],
    ['', null],
  ])('"%s" -> %s', (text, year) => {
    expect(findYear(text)).toBe(year);
  });
});

describe('numberText', () => {
  it.each([
    ['120 BPM', '120'],
    ['~92,5', '92.5'],
    ['at 128.0', '128.0'],
    ['1,2,3', '1.2'],
    ['fast', null],
    ['', null],
  ])('"%s" -> %s', (text, number) => {
    expect(numberText(text)).toBe(number);
  });
});

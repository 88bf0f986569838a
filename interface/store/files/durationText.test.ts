import { describe, expect, it } from 'vitest';
import { parseDuration, splitDurations } from './durationText';

describe('splitDurations', () => {
  it.each([
    ['3:12, 0:30 / 0:15', ['3:12', '0:30', '0:15']],
    ['3:12;;1:00|  2:00', ['3:12', '1:00', '2:00']],
    ['- , intro, 2024-05-01, 45', ['45']],
    ['', []],
    [null, []],
  ])('splitDurations(%j)', (text, entries) => {
    expect(splitDurations(text)).toEqual(entries);
  });
});

describe('parseDuration', () => {
  it.each([
    ['3:12', 192],
    ['1:02:03', 3723],
    ['95', 95],
    [' 0:05 ', 5],
    ['1:2:3:4', null],
    ['3.12', null],
    ['', null],
  ])('parseDuration(%j) = %j', (text, seconds) => {
    expect(parseDuration(text)).toBe(seconds);
  });
});

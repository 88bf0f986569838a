import { describe, expect, it } from 'vitest';
import { formatClock, formatDurationWords } from './durations';
import { formatLanguage } from './formatLanguage';

describe('formatClock', () => {
  it.each([
    [0, '0:00'],
    [59.9999, '0:59'],
    [59.9999995, '1:00'],
    [61.5, '1:01'],
    [3599, '59:59'],
    [3600, '1:00:00'],
    [36_061, '10:01:01'],
    [-4, '0:00'],
    [Number.NaN, '0:00'],
  ])('%d seconds read %s', (seconds, text) => {
    expect(formatClock(seconds)).toBe(text);
  });
});

describe('formatDurationWords', () => {
  it.each([
    [0, '0 seconds', '0 секунд'],
    [1, '1 second', '1 секунда'],
    [60, '1 minute', '1 минута'],
    [3_725, '1 hour 2 minutes 5 seconds', '1 час 2 минуты 5 секунд'],
    [7_200, '2 hours', '2 часа'],
  ])('%d seconds read "%s"', (seconds, english, russian) => {
    expect(formatDurationWords(seconds, formatLanguage('en'))).toBe(english);
    expect(formatDurationWords(seconds, formatLanguage('ru'))).toBe(russian);
  });
});

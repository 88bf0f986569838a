import { describe, expect, it } from 'vitest';
import { formatAgo, formatDateIso, formatDateTime, formatDaysAway, formatShortDate } from './dates';
import { formatLanguage } from './formatLanguage';

const en = formatLanguage('en');
const ru = formatLanguage('ru');
const NOW = 1_750_000_000;
const DAY = 86_400;

describe('formatAgo', () => {
  it.each([
    [0, 'just now'],
    [59, 'just now'],
    [60, '1 minute ago'],
    [3599, '59 minutes ago'],
    [3600, '1 hour ago'],
    [DAY - 1, '23 hours ago'],
    [DAY, 'yesterday'],
    [2 * DAY, '2 days ago'],
    [29 * DAY, '29 days ago'],
    [30 * DAY, '1 month ago'],
    [365 * DAY, '11 months ago'],
    [366 * DAY, '1 year ago'],
    [3 * 366 * DAY, '3 years ago'],
    [-5 * DAY, 'just now'],
  ])('%d seconds ago reads "%s"', (ago, text) => {
    expect(formatAgo(NOW - ago, NOW, en)).toBe(text);
  });

  it.each([
    [5 * 60, '5 минут назад'],
    [2 * 3600, '2 часа назад'],
    [DAY, 'вчера'],
    [21 * DAY, '21 день назад'],
    [366 * DAY, '1 год назад'],
  ])('in Russian %d seconds ago reads "%s"', (ago, text) => {
    expect(formatAgo(NOW - ago, NOW, ru)).toBe(text);
  });
});

describe('formatDaysAway', () => {
  it.each([
    [-1, '1 day ago'],
    [0, 'in 0 days'],
    [44, 'in 44 days'],
    [-45, '1 month ago'],
    [200, 'in 7 months'],
    [729, 'in 24 months'],
    [730, 'in 2 years'],
    [-1100, '3 years ago'],
  ])('%d days reads "%s"', (days, text) => {
    expect(formatDaysAway(days, en)).toBe(text);
  });

  it('speaks Russian', () => {
    expect(formatDaysAway(3, ru)).toBe('через 3 дня');
  });
});

describe('formatDateIso', () => {
  it.each([
    ['', '—', '—'],
    ['2024-03-05', '5 Mar 2024', '5 марта 2024'],
    ['2024-05-31', '31 May 2024', '31 мая 2024'],
    ['2024-00-05', '2024-00-05', '2024-00-05'],
    ['2024-13-05', '2024-13-05', '2024-13-05'],
    ['soon', 'soon', 'soon'],
  ])('"%s" reads "%s" and "%s"', (iso, english, russian) => {
    expect(formatDateIso(iso, en)).toBe(english);
    expect(formatDateIso(iso, ru)).toBe(russian);
  });
});

describe('formatDateTime', () => {
  it('gives the local day, month word, year and a 24-hour time', () => {
    const local = new Date(2024, 2, 5, 9, 7).getTime() / 1000;
    expect(formatDateTime(local, en)).toBe('5 Mar 2024, 09:07');
    expect(formatDateTime(local, ru)).toBe('5 марта 2024, 09:07');
  });
});

describe('formatShortDate', () => {
  it.each([
    ['2026-03-05 10:00:00', 'en', '5 Mar'],
    ['2026-03-05', 'ru', '5 марта'],
    ['soon', 'en', 'soon'],
  ] as const)('%s in %s', (stored, language, text) => {
    expect(formatShortDate(stored, formatLanguage(language))).toBe(text);
  });
});

import { describe, expect, it } from 'vitest';
import { untouchedSetting, untouchedWeeks } from './untouched';

const NOW = Date.parse('2026-03-15T12:00:00Z');
const daysAgo = (days: number) => new Date(NOW - days * 86_400_000).toISOString().replace('T', ' ').slice(0, 19);

describe('untouchedWeeks', () => {
  it.each([
    { what: '13 days at 2 weeks', touched: daysAgo(13), setting: '2', weeks: null },
    { what: '14 days at 2 weeks', touched: daysAgo(14), setting: '2', weeks: 2 },
    { what: '30 days at 4 weeks', touched: daysAgo(30), setting: '4', weeks: 4 },
    { what: '8 days at 1 week', touched: daysAgo(8), setting: '1', weeks: 1 },
    { what: 'off', touched: daysAgo(300), setting: 'off', weeks: null },
    { what: 'a time with a zone', touched: '2026-03-01T12:00:00+00:00', setting: '2', weeks: 2 },
    { what: 'an unreadable time', touched: 'soon', setting: '1', weeks: null },
    { what: 'no time', touched: null, setting: '1', weeks: null },
  ] as const)('$what', ({ touched, setting, weeks }) => {
    expect(untouchedWeeks(touched, NOW, setting)).toBe(weeks);
  });

  it.each([
    ['1', '1'],
    ['4', '4'],
    ['off', 'off'],
    ['3', '2'],
    [null, '2'],
  ])('stored %s means %s', (stored, setting) => {
    expect(untouchedSetting(stored)).toBe(setting);
  });
});

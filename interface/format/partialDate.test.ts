import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { formatLanguage } from './formatLanguage';
import {
  dateHint,
  datedValue,
  daysInMonth,
  formatDateLong,
  formatDateShort,
  isoParts,
  monthName,
  parsePartialDate,
} from './partialDate';

const en = formatLanguage('en');
const ru = formatLanguage('ru');

describe('parsePartialDate', () => {
  it.each([
    ['2024', '2024-01-01', 'year'],
    ['  2024-3 ', '2024-03-01', 'month'],
    ['2024-3-5', '2024-03-05', 'day'],
    ['5.3.2024', '2024-03-05', 'day'],
    ['29/2/2024', '2024-02-29', 'day'],
    ['2/2024', '2024-02-01', 'month'],
    ['12.2024', '2024-12-01', 'month'],
    ['Mar 2024', '2024-03-01', 'month'],
    ['sept. 2024', '2024-09-01', 'month'],
    ['Sept 5, 2024', '2024-09-05', 'day'],
    ['September 5 2024', '2024-09-05', 'day'],
    ['5 Sept 2024', '2024-09-05', 'day'],
    ['5   March   2024', '2024-03-05', 'day'],
  ])('reads "%s" as %s (%s)', (text, iso, precision) => {
    expect(parsePartialDate(text, en)).toEqual({ iso, precision });
  });

  it.each([
    ['', 'empty'],
    ['31.2.2024', 'a day past the month'],
    ['29.2.2023', 'no leap day that year'],
    ['2024-13', 'month 13'],
    ['0999', 'a year before 1000'],
    ['Ma 2024', 'a month word too short to tell March from May'],
    ['5 мая 2024', 'a Russian word in the English interface'],
    ['5.3/2024', 'mixed separators'],
    ['Smarch 2024', 'no such month'],
  ])('refuses "%s" (%s)', (text) => {
    expect(parsePartialDate(text, en)).toBeNull();
  });

  it.each([
    ['5 мая 2024', '2024-05-05', 'day'],
    ['май 2024', '2024-05-01', 'month'],
    ['Мар 2024', '2024-03-01', 'month'],
    ['17 сентября 2024', '2024-09-17', 'day'],
    ['июн. 2024', '2024-06-01', 'month'],
    ['March 2024', '2024-03-01', 'month'],
  ])('in Russian reads "%s" as %s', (text, iso, precision) => {
    expect(parsePartialDate(text, ru)).toEqual({ iso, precision });
  });

  it('in Russian never takes "ма" for a month', () => {
    expect(parsePartialDate('5 ма 2024', ru)).toBeNull();
  });
});

describe('dateHint', () => {
  it.each([
    ['', { text: 'A year or a month is enough', error: false }],
    ['soon', { text: 'Not a date yet', error: true }],
    ['5 march  2024', null],
    ['2024', null],
    ['5.3.2024', { text: '→ 5 March 2024', error: false }],
    ['mar 2024', { text: '→ March 2024', error: false }],
  ])('"%s" gives %j', (text, hint) => {
    expect(dateHint(text, en)).toEqual(hint);
  });

  it('speaks Russian', () => {
    expect(dateHint('5.3.2024', ru)).toEqual({ text: '→ 5 марта 2024', error: false });
    expect(dateHint('', ru)?.text).toBe('Достаточно года или месяца');
  });
});

describe('showing partial dates', () => {
  it.each([
    ['2024-01-01', 'year', '2024', '2024', '2024', '2024'],
    ['2024-03-01', 'month', 'March 2024', 'Mar 2024', 'Март 2024', 'март 2024'],
    ['2024-03-05', 'day', '5 March 2024', '5 Mar 2024', '5 марта 2024', '5 мар. 2024'],
    ['2024-09-01', 'month', 'September 2024', 'Sep 2024', 'Сентябрь 2024', 'сент. 2024'],
  ] as const)('%s (%s)', (iso, precision, long, short, ruLong, ruShort) => {
    const value = { iso, precision };
    expect([formatDateLong(value, en), formatDateShort(value, en)]).toEqual([long, short]);
    expect([formatDateLong(value, ru), formatDateShort(value, ru)]).toEqual([ruLong, ruShort]);
  });

  it('shows empty as empty and a text that is not a date unchanged', () => {
    expect(formatDateLong(null, en)).toBe('');
    expect(formatDateLong({ iso: '', precision: 'day' }, en)).toBe('');
    expect(formatDateShort({ iso: 'spring', precision: 'day' }, ru)).toBe('spring');
  });

  describe('in a time zone west of UTC', () => {
    const zone = process.env.TZ;
    beforeAll(() => {
      process.env.TZ = 'America/Los_Angeles';
    });
    afterAll(() => {
      process.env.TZ = zone;
    });

    it('keeps the calendar day of the date', () => {
      expect(new Date(2024, 0, 1).getTimezoneOffset()).toBeGreaterThan(0);
      const first = { iso: '2024-03-01', precision: 'day' } as const;
      expect(formatDateLong(first, ru)).toBe('1 марта 2024');
      expect(formatDateShort({ iso: '2024-03-01', precision: 'month' }, ru)).toBe('март 2024');
      expect(monthName(3, ru)).toBe('Март');
    });
  });
});

describe('date parts', () => {
  it.each([
    [2024, 2, 29],
    [2023, 2, 28],
    [1900, 2, 28],
    [2000, 2, 29],
    [2024, 4, 30],
    [2024, 12, 31],
  ])('%d-%d has %d days', (year, month, days) => {
    expect(daysInMonth(year, month)).toBe(days);
  });

  it('splits an ISO date, and answers today for anything else', () => {
    expect(isoParts('2024-03-05')).toEqual({ year: 2024, month: 3, day: 5 });
    const today = new Date();
    expect(isoParts('bad')).toEqual({ year: today.getFullYear(), month: today.getMonth() + 1, day: today.getDate() });
  });

  it('makes a record of a stored date, any odd precision counting as day', () => {
    expect(datedValue('2024-03-01', 'month')).toEqual({ iso: '2024-03-01', precision: 'month' });
    expect(datedValue('2024-03-01', 'week')).toEqual({ iso: '2024-03-01', precision: 'day' });
    expect(datedValue('', 'day')).toBeNull();
  });

  it.each([
    [1, 'January', 'Январь'],
    [12, 'December', 'Декабрь'],
    [13, '13', '13'],
    [0, '0', '0'],
  ])('month %d is named "%s" and "%s"', (month, english, russian) => {
    expect(monthName(month, en)).toBe(english);
    expect(monthName(month, ru)).toBe(russian);
  });
});

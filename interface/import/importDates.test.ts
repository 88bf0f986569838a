import { describe, expect, it } from 'vitest';
import { datePartOf, detectDateOrder, parseImportDate } from './importDates';

describe('detectDateOrder', () => {
  it.each([
    [['25/03/2021', '03/04/2021'], 'dmy'],
    [['03/25/2021'], 'mdy'],
    [['03/04/2021'], 'dmy'],
    [['03/25/2021', '25/03/2021'], 'dmy'],
    [['03-25-21 10:00', 'no date'], 'mdy'],
    [[], 'dmy'],
  ])('%j -> %s', (values, order) => {
    expect(detectDateOrder(values)).toBe(order);
  });
});

describe('datePartOf', () => {
  it.each([
    ['2021-05-03 14:22:01', '2021-05-03'],
    ['2021-05-03T14:22', '2021-05-03'],
    ['2021-05-03T14:22:01.123Z', '2021-05-03'],
    ['3/4/2021 2:30 P.M.', '3/4/2021'],
    ['3/4/2021 2:30pm +03:00', '3/4/2021'],
    ['2021-05-03 14:22:01+0300', '2021-05-03'],
    [' 01.02.2020  →  05.06.2021 ', '01.02.2020'],
    ['Mar   2021', 'Mar 2021'],
  ])('"%s" -> "%s"', (text, part) => {
    expect(datePartOf(text)).toBe(part);
  });
});

describe('parseImportDate', () => {
  it.each([
    ['03/04/2021', 'dmy', '2021-04-03', 'day'],
    ['03/04/2021', 'mdy', '2021-03-04', 'day'],
    ['31/02/2021', 'dmy', '2021-01-01', 'year'],
    ['12/5/21', 'dmy', '2021-05-12', 'day'],
    ['1/1/69', 'dmy', '2069-01-01', 'day'],
    ['1/1/70', 'dmy', '1970-01-01', 'day'],
    ['2021-05-03 14:22:01', 'dmy', '2021-05-03', 'day'],
    ['2021-05-03T14:22', 'dmy', '2021-05-03', 'day'],
    ['2020-01-02 → 2021-03-04', 'dmy', '2020-01-02', 'day'],
    ['2021.05', 'dmy', '2021-05-01', 'month'],
    ['2021/5/3', 'dmy', '2021-05-03', 'day'],
    ['2021.13', 'dmy', '2021-01-01', 'year'],
    ['Mar-21', 'dmy', '2021-03-01', 'month'],
    ['март-2021', 'dmy', '2021-03-01', 'month'],
    ['Sept.-2019', 'dmy', '2019-09-01', 'month'],
    ['5 March 2024', 'dmy', '2024-03-05', 'day'],
    ['5 марта 2024', 'dmy', '2024-03-05', 'day'],
    ['2024', 'dmy', '2024-01-01', 'year'],
    ['1850', 'dmy', '1850-01-01', 'year'],
    ['released in 2019, remastered', 'dmy', '2019-01-01', 'year'],
  ])('"%s" (%s) -> %s %s', (text, order, iso, precision) => {
    expect(parseImportDate(text, order as 'dmy' | 'mdy')).toEqual({ iso, precision });
  });

  it.each(['', '   ', 'soon', '12:30', '1850s', 'Smarch-21'])('"%s" is no date', (text) => {
    expect(parseImportDate(text, 'dmy')).toBeNull();
  });
});

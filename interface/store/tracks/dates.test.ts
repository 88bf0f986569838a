import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { localDateOf, todayIso, yearOf } from './dates';

describe('yearOf', () => {
  it.each([
    ['2024-05-01', 2024],
    ['1999', 1999],
    ['0000-01-01', null],
    ['24-05-01', null],
    ['', null],
    [null, null],
  ])('yearOf(%j) = %j', (date, year) => {
    expect(yearOf(date)).toBe(year);
  });
});

// Zones on either side of UTC, so that reading a stored time as local time,
// or answering the UTC date where the local one is due, gives another day.
describe.each([
  { zone: 'Asia/Tokyo', time: '2024-01-31 23:30:00', date: '2024-02-01' },
  { zone: 'America/New_York', time: '2024-03-01 02:30:00', date: '2024-02-29' },
  { zone: 'America/New_York', time: '2024-03-01T02:30:00', date: '2024-03-01' },
])('in $zone', ({ zone, time, date }) => {
  let savedZone: string | undefined;
  beforeEach(() => {
    savedZone = process.env.TZ;
    process.env.TZ = zone;
  });
  afterEach(() => {
    if (savedZone === undefined) delete process.env.TZ;
    else process.env.TZ = savedZone;
  });

  it(`the stored time ${time} falls on ${date}`, () => {
    expect(localDateOf(time)).toBe(date);
  });

  it("today is the zone's own date", () => {
    const local = new Intl.DateTimeFormat('en-CA', { timeZone: zone }).format(new Date());
    expect(todayIso()).toBe(local);
  });
});

describe('localDateOf without a time', () => {
  it.each([[''], [null], ['not a time']])('localDateOf(%j) is null', (text) => {
    expect(localDateOf(text)).toBeNull();
  });
});

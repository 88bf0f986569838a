import { describe, expect, it } from 'vitest';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { chartLists, clampYear, monthColumns, monthLabels, platformCoverage, yearColumns, yearOf, yearSpan } from './insightsData';

const track = (catalogDate: string | null, listId: string | null, statusByPlatform: Record<string, TrackStatus> = {}) => ({ catalogDate, listId, statusByPlatform });
const lists = [{ id: 'stocks' }, { id: 'beats' }];
const none = new Set<string>();
const shape = (columns: ReturnType<typeof yearColumns>) => columns.map((column) => [column.label, column.total, column.counts]);

describe('the year of writing', () => {
  it.each([
    ['2019-05-01', 2019],
    ['2021', 2021],
    ['0000-01-01', null],
    ['abcd-01-01', null],
    ['', null],
    [null, null],
  ])('of %j is %j', (date, year) => {
    expect(yearOf({ catalogDate: date })).toBe(year);
  });
});

describe('the chart of tracks written', () => {
  const tracks = [track('2019-03-02', 'stocks'), track('2019-11-20', null), track('2022-01-05', 'beats'), track(null, 'beats'), track('2022-13-01', 'beats')];

  it('has a column per year from the first to the current one, the empty years included', () => {
    expect(shape(yearColumns(tracks, lists, none, 2024))).toEqual([
      ["'19", 2, { stocks: 2 }],
      ["'20", 0, {}],
      ["'21", 0, {}],
      ["'22", 2, { beats: 2 }],
      ["'23", 0, {}],
      ["'24", 0, {}],
    ]);
    expect(yearColumns([track(null, 'stocks')], lists, none, 2024)).toEqual([]);
  });

  it('leaves out lists switched off in the legend', () => {
    expect(shape(yearColumns(tracks, lists, new Set(['stocks']), 2022)).map(([label, total]) => [label, total])).toEqual([
      ["'19", 0],
      ["'20", 0],
      ["'21", 0],
      ["'22", 2],
    ]);
  });

  it('counts the months of the chosen year, only months 1 to 12', () => {
    const months = monthColumns(tracks, lists, none, 2019, monthLabels('en'));
    expect(months.map((column) => column.total)).toEqual([0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0]);
    expect(months[0].label).toBe('Jan');
    expect(monthColumns(tracks, lists, none, 2022, monthLabels('ru')).map((column) => column.total).reduce((a, b) => a + b)).toBe(1);
    expect(monthLabels('ru')[4]).toBe('май');
  });

  it('spans the years and clamps the chosen one', () => {
    expect(yearSpan(tracks, 2024)).toEqual({ first: 2019, last: 2024, latest: 2022 });
    expect(yearSpan([], 2024)).toEqual({ first: 2024, last: 2024, latest: 2024 });
    expect(yearSpan([track('2030-01-01', null)], 2024)).toEqual({ first: 2030, last: 2030, latest: 2030 });
    expect([2010, 2020, 2030].map((year) => clampYear(year, yearSpan(tracks, 2024)))).toEqual([2019, 2020, 2024]);
  });

  it('counts unfiled tracks under the default list, and under Unfiled once that list is gone', () => {
    const unfiled = [track('2020-01-01', null), track('2020-02-01', 'beats'), track('2020-03-01', 'deleted-list')];
    expect(chartLists(unfiled, lists)).toEqual(['stocks', 'beats', 'unfiled']);
    expect(shape(yearColumns(unfiled, lists, none, 2020))).toEqual([["'20", 3, { stocks: 1, beats: 1, unfiled: 1 }]]);
    const withoutDefault = [{ id: 'beats' }];
    expect(chartLists(unfiled, withoutDefault)).toEqual(['beats', 'unfiled']);
    expect(shape(yearColumns(unfiled, withoutDefault, none, 2020))).toEqual([["'20", 3, { unfiled: 2, beats: 1 }]]);
    expect(shape(yearColumns(unfiled, withoutDefault, new Set(['unfiled']), 2020))).toEqual([["'20", 1, { beats: 1 }]]);
  });
});

describe('the coverage by platform', () => {
  it('counts the tracks of the lists that track a platform, unfiled ones everywhere, most Live first', () => {
    const tracks = [
      track(null, 'stocks', { aj: 'uploaded', p5: 'uploaded' }),
      track(null, 'stocks', { aj: 'pending' }),
      track(null, 'beats', { al: 'uploaded' }),
      track(null, null, { solo: 'uploaded', al: 'uploaded' }),
    ];
    const platforms = ['aj', 'p5', 'al', 'solo', 'none'].map((id) => ({ id, name: id.toUpperCase() }));
    const rows = platformCoverage(tracks, platforms, { stocks: ['aj', 'p5'], beats: ['al'] });
    expect(rows.map(({ id, uploaded, total, pct, val }) => [id, uploaded, total, pct, val])).toEqual([
      ['al', 2, 2, 100, '2 / 2'],
      ['aj', 1, 3, 33, '1 / 3'],
      ['p5', 1, 3, 33, '1 / 3'],
      ['solo', 1, 1, 100, '1 / 1'],
      ['none', 0, 1, 0, '0 / 1'],
    ]);
    expect(platformCoverage([], platforms.slice(0, 1), {})[0]).toMatchObject({ total: 0, pct: 0, val: '0 / 0' });
  });
});

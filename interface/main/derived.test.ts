import { describe, expect, it } from 'vitest';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { countsByList, shownPlatformsOf, shownTracksOf, viewHeading } from './derived';
import { sidebarLists } from './sidebar/sidebarRows';

function track(id: string, listId: string | null, stage = 'catalog', title = id): CatalogTrack {
  return { id, listId, stage, title } as CatalogTrack;
}

const tracks = [track('t1', 'a'), track('t2', 'a'), track('t3', null), track('t4', 'b'), track('w1', 'a', 'in_progress')];
const catalogTracks = tracks.filter((t) => t.stage === 'catalog');
const lists: CatalogList[] = [
  { id: 'b', name: 'Beta', sortOrder: 2, archived: false, color: '#6F6F6A' },
  { id: 'a', name: 'Alpha', sortOrder: 1, archived: false, color: null },
  { id: 'z', name: 'Old', sortOrder: 3, archived: true, color: '#199e70' },
];

describe('shown tracks and counts', () => {
  it.each([
    ['all', ['t1', 't2', 't3', 't4']],
    ['a', ['t1', 't2']],
    ['unfiled', ['t3']],
    ['gone', []],
  ])('list %s shows %j', (active, ids) => {
    expect(shownTracksOf(catalogTracks, active).map((t) => t.id)).toEqual(ids);
  });

  it('narrows to a reread notice’s tracks', () => {
    expect(shownTracksOf(catalogTracks, 'all', new Set(['t4', 'w1'])).map((t) => t.id)).toEqual(['t4']);
  });

  it('counts board tracks nowhere and unlisted tracks as unfiled', () => {
    expect(Object.fromEntries(countsByList(catalogTracks))).toEqual({ a: 2, unfiled: 1, b: 1 });
  });

  it('sidebar rows: sort order, archive apart, neutral grey is no colour, palette by position', () => {
    const rows = sidebarLists(lists, countsByList(catalogTracks));
    expect(rows.shown.map((row) => [row.list.id, row.count, row.color])).toEqual([
      ['a', 2, '#199e70'],
      ['b', 1, null],
    ]);
    expect(rows.archived.map((row) => [row.list.id, row.count, row.color])).toEqual([['z', 0, '#199e70']]);
  });
});

describe('shown platforms', () => {
  const platforms = [{ id: 'p1' }, { id: 'p2' }, { id: 'p3' }] as Platform[];
  it.each([
    ['all', ['p1', 'p2', 'p3']],
    ['a', ['p1', 'p3']],
    ['unfiled', []],
  ])('%s', (active, ids) => {
    expect(shownPlatformsOf(platforms, active, { a: ['p3', 'p1'] }).map((p) => p.id)).toEqual(ids);
  });
});

describe('view heading', () => {
  const base = { lists, boardCount: 1, catalogCount: 4, releaseCount: 1, shownCount: 2 };
  it.each([
    ['wip', 'all', 'In progress', '1 track'],
    ['dash', 'a', 'Insights', '4 tracks'],
    ['rel', 'all', 'Releases', '1 release'],
    ['lib', 'all', 'All tracks', '2 tracks'],
    ['lib', 'unfiled', 'Unfiled', '2 tracks'],
    ['lib', 'a', 'Alpha', '2 tracks'],
    ['lib', 'gone', 'List', '2 tracks'],
  ] as const)('%s / %s', (view, activeList, title, count) => {
    expect(viewHeading({ ...base, view, activeList })).toEqual({ title, count });
  });
});

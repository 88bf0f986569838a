import { describe, expect, it } from 'vitest';
import { titleClipStart } from './titleClip';
import { emptyFacets } from './filters/facets';
import { nextTitleSort, noSort, shownRows, sortTracks, type SortState } from './rowOrder';
import { normalizeQuery } from '../store/catalog/queryMatch';
import { keepExisting, shownFirst, targetTrackIds, toggleRowSelection, toggleSelectAllVisible, headerCheckState } from './selection';
import { track } from '../store/testing/tracks';
import { listTopSnap, revealScrollTop, rowWindow, snappedPitch, spacerHeights, zoomOfElement } from './virtualRows';

const ids = (rows: ReadonlyArray<{ id: string }>) => rows.map((row) => row.id);
const rowsFor = (tracks: ReturnType<typeof track>[], query: string, scope: Parameters<typeof shownRows>[0]['scope'] = null) =>
  shownRows({ tracks, query: normalizeQuery(query), facets: emptyFacets(), duplicateIds: new Set(), sort: noSort, scope });

describe('search regrouping', () => {
  const tagged = [1, 2].map((n) => track({ id: `tag${n}`, title: `Other ${n}`, tags: ['ocean', 'wave'] }));
  const titled = [1, 2, 3].map((n) => track({ id: `title${n}`, title: `Ocean ${n}` }));
  const named = track({ id: 'named', title: 'Sky', namesOnPlatforms: [{ platformId: 'p1', name: 'Ocean sky' }] });
  const catalogue = [tagged[0], titled[0], named, tagged[1], titled[1], titled[2]];

  it('puts title matches, then name matches, then the rest under the heading', () => {
    const shown = rowsFor(catalogue, 'ocean');
    expect(ids(shown.rows)).toEqual(['title1', 'title2', 'title3', 'named', 'tag1', 'tag2']);
    expect(shown.headingAt).toBe(4);
    expect(shown.counts).toMatchObject({ found: 6, byName: 4, other: 2 });
    expect(shown.counts!.perGroup.get('tags')).toBe(2);
  });

  it.each([
    ['only title matches', 'ocean 1'],
    ['only other matches', 'wave'],
  ])('has no heading with %s', (_, query) => {
    expect(rowsFor(catalogue, query).headingAt).toBeNull();
  });

  it('narrows to the scope, without a heading', () => {
    const shown = rowsFor(catalogue, 'ocean', 'tags');
    expect(ids(shown.rows)).toEqual(['tag1', 'tag2']);
    expect(shown.headingAt).toBeNull();
    expect(shown.activeScope).toBe('tags');
  });

  it('ignores a scope that finds nothing', () => {
    const shown = rowsFor(catalogue, 'ocean', 'codes');
    expect(shown.activeScope).toBeNull();
    expect(shown.rows).toHaveLength(6);
  });
});

describe('typing with facets on', () => {
  const catalogue = [
    track({ id: 'old1', title: 'Ocean one', year: 2020 }),
    track({ id: 'new1', title: 'Ocean two', year: 2024 }),
    track({ id: 'new2', title: 'Ocean three', year: 2024 }),
    track({ id: 'new3', title: 'Meadow', year: 2024 }),
  ];
  const yearFacets = (year: string) => {
    const facets = emptyFacets();
    facets.listVals.year = [year];
    return facets;
  };
  const rowsWith = (query: string, facets: ReturnType<typeof emptyFacets>) =>
    ids(shownRows({ tracks: catalogue, query: normalizeQuery(query), facets, duplicateIds: new Set(), sort: noSort, scope: null }).rows);

  it('follows a facet change between keystrokes on the same tracks', () => {
    const recent = yearFacets('2024');
    expect(rowsWith('oc', recent)).toEqual(['new1', 'new2']);
    expect(rowsWith('oce', recent)).toEqual(['new1', 'new2']);
    expect(rowsWith('ocea', yearFacets('2020'))).toEqual(['old1']);
    expect(rowsWith('ocean', recent)).toEqual(['new1', 'new2']);
    expect(rowsWith('ocean', emptyFacets())).toEqual(['old1', 'new1', 'new2']);
    expect(rowsWith('', recent)).toEqual(['new1', 'new2', 'new3']);
  });
});

describe('sorting', () => {
  const catalogue = [
    track({ id: 'blank', title: 'b', catalogNo: null }),
    track({ id: 'n10', title: 'a', catalogNo: 'Q10' }),
    track({ id: 'n9', title: 'C', catalogNo: 'Q9' }),
    track({ id: 'space', title: 'd', catalogNo: ' ' }),
  ];

  it.each<[SortState, string[]]>([
    [{ key: 'number', direction: 'asc' }, ['n9', 'n10', 'blank', 'space']],
    [{ key: 'number', direction: 'desc' }, ['n10', 'n9', 'blank', 'space']],
    [{ key: 'title', direction: 'asc' }, ['n10', 'blank', 'n9', 'space']],
    [{ key: 'title', direction: 'desc' }, ['space', 'n9', 'blank', 'n10']],
    [noSort, ['blank', 'n10', 'n9', 'space']],
  ])('%j', (sort, order) => expect(ids(sortTracks(catalogue, sort))).toEqual(order));

  it('keeps the sort through keystrokes and follows each change of it over the same tracks', () => {
    const titled = [...catalogue, track({ id: 'ab', title: 'ab' })];
    const typed = (query: string, sort: SortState) =>
      ids(shownRows({ tracks: titled, query: normalizeQuery(query), facets: emptyFacets(), duplicateIds: new Set(), sort, scope: null }).rows);
    const up: SortState = { key: 'title', direction: 'asc' };
    const down: SortState = { key: 'title', direction: 'desc' };
    expect([typed('', up), typed('a', up), typed('a', down), typed('', down), typed('', noSort)]).toEqual([
      ['n10', 'ab', 'blank', 'n9', 'space'],
      ['n10', 'ab'],
      ['ab', 'n10'],
      ['space', 'n9', 'blank', 'ab', 'n10'],
      ['blank', 'n10', 'n9', 'space', 'ab'],
    ]);
  });

  it('cycles the title header: ascending, descending, none', () => {
    const first = nextTitleSort(noSort);
    const second = nextTitleSort(first);
    expect([first, second, nextTitleSort(second)]).toEqual([{ key: 'title', direction: 'asc' }, { key: 'title', direction: 'desc' }, noSort]);
    expect(nextTitleSort({ key: 'number', direction: 'desc' })).toEqual({ key: 'title', direction: 'asc' });
  });
});

describe('selection', () => {
  const visible = ['a', 'b', 'c', 'd', 'e'];

  it('adds the rows between the anchor and a Shift-clicked row', () => {
    const first = toggleRowSelection({ selected: new Set(), anchor: null }, 'b', false, visible);
    const range = toggleRowSelection(first, 'd', true, visible);
    expect([...range.selected].sort()).toEqual(['b', 'c', 'd']);
    expect(range.anchor).toBe('b');
  });

  it('toggles only the clicked row when the anchor was filtered out', () => {
    const picked = { selected: new Set(['gone']), anchor: 'gone' };
    const next = toggleRowSelection(picked, 'c', true, visible);
    expect([...next.selected].sort()).toEqual(['c', 'gone']);
    expect(next.anchor).toBe('c');
  });

  it('checks all visible rows in the header, keeping others selected, and clears them again', () => {
    const all = toggleSelectAllVisible(new Set(['x', 'a']), visible);
    expect(headerCheckState(all, visible)).toBe('all');
    expect([...toggleSelectAllVisible(all, visible)]).toEqual(['x']);
    expect(headerCheckState(new Set(['a']), visible)).toBe('some');
  });

  it.each([
    [new Set(['a', 'b']), 'c', 'd', ['a', 'b']],
    [new Set<string>(), 'c', 'd', ['c']],
    [new Set<string>(), null, 'd', ['d']],
    [new Set<string>(), null, null, []],
  ])('targets %j, focus %j, open %j', (selected, focused, open, targets) => {
    expect(targetTrackIds(selected, focused, open)).toEqual(targets);
  });

  it('puts the shown ids first in row order, then the hidden ones as picked', () => {
    expect(shownFirst(['hidden', 'c', 'a'], ['a', 'b', 'c'])).toEqual(['a', 'c', 'hidden']);
  });

  it('drops tracks that left the catalogue and keeps the same set otherwise', () => {
    const selected = new Set(['a', 'b']);
    expect(keepExisting(selected, new Set(['a', 'b', 'c']))).toBe(selected);
    expect([...keepExisting(selected, new Set(['b']))]).toEqual(['b']);
  });
});

describe('windowed rows', () => {
  it.each([
    [53, 6, 1.1, 2],
    [52.8, 6, 1.25, 1],
    [50, 4.8, 0.9, 1.5],
    [64, 6, 1, 1],
  ])('height %d and gap %d at zoom %d, dpr %d give whole device pixels', (height, gap, zoom, dpr) => {
    const { pitch, snap } = snappedPitch(height, gap, zoom, dpr);
    const devicePixels = pitch * zoom * dpr;
    expect(Math.abs(devicePixels - Math.round(devicePixels))).toBeLessThan(1e-6);
    expect(snap).toBeGreaterThanOrEqual(0);
    expect(snap * zoom * dpr).toBeLessThan(1);
  });

  it('reads the zoom from the drawn height only when it carries it', () => {
    expect(zoomOfElement(55, 50, 1.1)).toBe(1.1);
    expect(zoomOfElement(50, 50, 1.1)).toBe(1);
  });

  it('snaps the list top to the next device pixel', () => {
    expect(listTopSnap(10.25, 1, 2)).toBeCloseTo(0.25);
    expect(listTopSnap(10.5, 1, 2)).toBe(0);
    expect(listTopSnap(10.25, 1.1, 2)).toBeCloseTo(0.25 / 1.1);
  });

  it('renders the viewport and 8 rows either side, with paddings for the rest', () => {
    expect(rowWindow(5000, 60, 6, 600, 6000)).toEqual({ start: 92, end: 118, top: 92 * 60 - 6, bottom: (5000 - 118) * 60 - 6, gap: 6 });
    expect(rowWindow(5000, 60, 6, 600, 0)).toMatchObject({ start: 0, end: 18, top: 0 });
    const end = rowWindow(5000, 60, 6, 600, 5000 * 60 + 900);
    expect(end).toMatchObject({ end: 5000, bottom: 0 });
    expect(end.end - end.start).toBeLessThanOrEqual(Math.ceil(600 / 60) + 16);
  });

  it('keeps room for the heading when it is outside the window', () => {
    const window = { start: 20, end: 40, top: 1000, bottom: 500, gap: 6 };
    expect(spacerHeights(window, 5)).toEqual({ top: 1040, bottom: 500 });
    expect(spacerHeights(window, 40)).toEqual({ top: 1000, bottom: 540 });
    expect(spacerHeights(window, 30)).toEqual({ top: 1000, bottom: 500 });
  });

  it('centres a revealed row', () => {
    expect(revealScrollTop(100, 60, 600)).toBe(100 * 60 - 300 + 30);
    expect(revealScrollTop(2, 60, 600)).toBe(0);
  });
});

describe('title clipping', () => {
  const measure = (text: string) => text.length * 10;
  const title = 'A very long title with rain at the end';
  const match = { start: title.indexOf('rain'), end: title.indexOf('rain') + 4 };

  it.each([
    ['the title up to the match fits', 1000, 0],
    ['from the first word start that fits', 160, title.indexOf('title')],
    ['from the match itself', 40, match.start],
  ])('%s', (_, available, start) => expect(titleClipStart(title, match, available, measure)).toBe(start));

  it('never cuts without a match', () => expect(titleClipStart(title, null, 10, measure)).toBe(0));
});

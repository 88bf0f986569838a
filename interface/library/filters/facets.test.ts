import { describe, expect, it } from 'vitest';
import type { TrackStatus } from '../../store/catalog/catalogTypes';
import { track } from '../../store/testing/tracks';
import { fieldMenuGroups, type FacetDefinition } from './facetDefinitions';
import { countWithoutBpm, facetOptions } from './facetOptions';
import { emptyFacets, emptyMarker, expandQualityFacets, filledMarker, hasActiveFacets, trackMatchesFacets, type FacetState } from './facets';

const none = new Set<string>();
const facetsWith = (change: (facets: FacetState) => void): FacetState => {
  const facets = emptyFacets();
  change(facets);
  return facets;
};
const shownIds = (tracks: ReturnType<typeof track>[], facets: FacetState, dup: ReadonlySet<string> = none) =>
  tracks.filter((which) => trackMatchesFacets(which, '', facets, dup)).map((which) => which.id);

describe('statuses and platforms', () => {
  const live = track({ id: 'live', statusByPlatform: { p1: 'uploaded' } });
  const review = track({ id: 'review', statusByPlatform: { p1: 'not_uploaded', p2: 'pending' } });
  const bare = track({ id: 'bare', statusByPlatform: {} });
  const notLive = ['not_uploaded', 'pending', 'rejected', 'not_marked'] as const;

  it.each([
    ['P1 not live yet, a track without a row on P1 included', ['p1'], [...notLive], ['review', 'bare']],
    ['Review on any platform the track has a row for', [], ['pending'], ['review']],
    ['a platform without statuses narrows nothing', ['p1'], [], ['live', 'review', 'bare']],
  ])('%s', (_, platformIds, statuses, shown) => {
    const facets = facetsWith((f) => {
      f.platformIds = platformIds;
      f.statuses = [...statuses] as TrackStatus[];
    });
    expect(shownIds([live, review, bare], facets)).toEqual(shown);
  });
});

describe('one facet at a time', () => {
  const undated = track({ id: 'undated' });
  const datedNoYear = track({ id: 'datedNoYear', catalogDate: '2020-01-01' });
  const y2021 = track({ id: 'y2021', catalogDate: '2021-03-01', year: 2021 });
  const jazz = track({ id: 'jazz', genre: 'Jazz, Lo-fi ' });
  const keyed = track({ id: 'keyed', musicalKey: ' C   Minor ' });
  const comma = track({ id: 'comma', bpm: '120,5' });
  const word = track({ id: 'word', bpm: 'fast' });
  const stems = track({ id: 'stems', stems: true });
  const files = track({ id: 'files', playable: true });
  const all = [undated, datedNoYear, y2021, jazz, keyed, comma, word, stems, files];

  it.each<[string, (facets: FacetState) => void, string[]]>([
    ['year "No date": no date and no year only', (f) => (f.listVals.year = [emptyMarker]), ['undated', 'jazz', 'keyed', 'comma', 'word', 'stems', 'files']],
    ['year 2021', (f) => (f.listVals.year = ['2021']), ['y2021']],
    ['genre among split values', (f) => (f.listVals.genre = ['Lo-fi']), ['jazz']],
    ['key spelled otherwise', (f) => (f.listVals.musicalKey = ['c minor']), ['keyed']],
    ['"Has key"', (f) => (f.listVals.musicalKey = [filledMarker]), ['keyed']],
    ['BPM 120 to 121 with a decimal comma', (f) => (f.bpm = { min: 120, max: 121 }), ['comma']],
    ['BPM up to 120 leaves out 120.5', (f) => (f.bpm = { min: null, max: 120 }), []],
    ['"No BPM" counts a word as no BPM', (f) => (f.presence.bpm = 'empty'), all.map((t) => t.id).filter((id) => id !== 'comma')],
    ['stems included', (f) => (f.stems = true), ['stems']],
    ['has files through a playable file', (f) => (f.presence.files = 'filled'), ['files']],
    ['duplicates', (f) => (f.listVals.quality = ['dup']), ['jazz']],
  ])('%s', (_, change, shown) => {
    expect(shownIds(all, facetsWith(change), new Set(['jazz']))).toEqual(shown);
  });

  it('"No BPM" counts exactly the tracks its filter shows', () => {
    const filtered = shownIds(all, facetsWith((f) => (f.presence.bpm = 'empty')));
    expect(countWithoutBpm(all)).toBe(filtered.length);
  });

  it('groups key spellings under the most frequent one', () => {
    const keys = [' C  minor', 'c minor', 'C Minor', 'C Minor', 'A major'].map((musicalKey) => track({ musicalKey }));
    expect(facetOptions(keys, 'musicalKey', none)).toEqual([
      { value: 'a major', label: 'A major', count: 1 },
      { value: 'c minor', label: 'C Minor', count: 4 },
    ]);
  });

  it('offers years newest first', () => {
    expect(facetOptions(all, 'year', none).map((option) => option.value)).toEqual(['2021']);
    const years = [2019, 2023, 2021, 2023].map((year) => track({ year }));
    expect(facetOptions(years, 'year', none)).toEqual([
      { value: '2023', label: '2023', count: 2 },
      { value: '2021', label: '2021', count: 1 },
      { value: '2019', label: '2019', count: 1 },
    ]);
  });
});

describe('the facets in order', () => {
  it('tests the query first', () => {
    const rain = track({ title: 'Rain', genre: 'Jazz' });
    const facets = facetsWith((f) => (f.listVals.genre = ['Jazz']));
    expect(trackMatchesFacets(rain, 'rain', facets, none)).toBe(true);
    expect(trackMatchesFacets(rain, 'snow', facets, none)).toBe(false);
  });

  it('needs every chosen facet', () => {
    const done = track({ id: 'done', genre: 'Jazz', attributes: { c1: ['1'] } });
    const facets = facetsWith((f) => {
      f.listVals.genre = ['Jazz'];
      f.checks = { c1: false };
    });
    expect(shownIds([done], facets)).toEqual([]);
  });
});

describe('quality shortcuts', () => {
  it('turns each key into its facet and keeps only "dup"', () => {
    const expanded = expandQualityFacets(
      facetsWith((f) => (f.listVals.quality = ['dup', 'notags', 'nofiles', 'nogenre', 'undated', 'noisrc', 'noversions', 'nodesc'])),
    );
    expect(expanded.listVals.quality).toEqual(['dup']);
    expect(expanded.presence).toEqual({ tags: 'empty', files: 'empty', isrc: 'empty', versions: 'empty', desc: 'empty' });
    expect(expanded.listVals.genre).toEqual([emptyMarker]);
    expect(expanded.listVals.year).toEqual([emptyMarker]);
  });

  it.each<[string, (facets: FacetState) => void, boolean]>([
    ['empty', () => {}, false],
    ['a status', (f) => (f.statuses = ['pending']), true],
    ['stems false', (f) => (f.stems = false), true],
    ['a check not done', (f) => (f.checks = { c: false }), true],
    ['an empty attribute list', (f) => (f.attrVals = { a: [] }), false],
  ])('%s is active: %s', (_, change, active) => expect(hasActiveFacets(facetsWith(change))).toBe(active));
});

describe('the rows of “+ Filter”', () => {
  const facet = (key: string, label: string, zone: FacetDefinition['zone'], kind: FacetDefinition['kind'] = 'presence'): FacetDefinition => ({ key, label, kind, zone, ref: key });
  // In field order a Files field comes before a Metadata one; the menu shows Metadata first.
  const definitions = [facet('versions', 'Versions', 'files'), facet('desc', 'Description', 'metadata'), facet('dup', 'Duplicate names', 'metadata', 'dup')];

  it.each([
    ['every field, zone by zone', '', true, ['metadata: desc', 'files: versions', 'catalog: dup']],
    ['a query matching two zones, the first shown first', 'io', true, ['metadata: desc', 'files: versions']],
    ['the side window has no duplicate names', 'names', false, []],
  ])('%s', (_, query, inMainWindow, rows) => {
    const groups = fieldMenuGroups(definitions, query, inMainWindow);
    expect(groups.flatMap((group) => group.items.map((item) => `${group.id}: ${item.key}`))).toEqual(rows);
  });
});

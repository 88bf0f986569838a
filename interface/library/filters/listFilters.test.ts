import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../../testing/memoryStorage';
import { emptyFacets } from './facets';
import { emptyListFilter, LIST_FILTER_KEY, loadListFilters, sanitizeListFilter, saveListFilters } from './listFilters';

const known = { attributeIds: new Set(['instruments']), checkIds: new Set(['mastered']) };
const storage = installMemoryStorage();

beforeEach(() => storage.clear());

describe('a stored list filter', () => {
  it.each([
    ['an array', ['query']],
    ['a number', 7],
    ['null', null],
  ])('%s gives the empty filter', (_, entry) => {
    expect(sanitizeListFilter(entry, known)).toEqual(emptyListFilter());
  });

  it('drops bad parts one by one and keeps the good ones', () => {
    const filter = sanitizeListFilter(
      {
        query: 42,
        facets: {
          listVals: { genre: ['Jazz', 3, null], year: 'nope', quality: ['dup', 'bogus'] },
          presence: { files: 'filled', tags: 'maybe', 'attr:instruments': 'empty', 'attr:gone': 'filled', color: 'empty' },
          attrVals: { instruments: ['Piano', 1], gone: ['x'], empty: [] },
          checks: { mastered: true, unknown: true, other: 'yes' },
          stems: 'yes',
          bpm: { min: 'fast', max: 140 },
          platformIds: ['p1', 2],
          statuses: ['pending', 'sideways'],
        },
      },
      known,
    );
    expect(filter.query).toBe('');
    expect(filter.facets.listVals.genre).toEqual(['Jazz']);
    expect(filter.facets.listVals.year).toEqual([]);
    expect(filter.facets.listVals.quality).toEqual(['dup']);
    expect(filter.facets.presence).toEqual({ files: 'filled', 'attr:instruments': 'empty' });
    expect(filter.facets.attrVals).toEqual({ instruments: ['Piano'] });
    expect(filter.facets.checks).toEqual({ mastered: true });
    expect(filter.facets.stems).toBeNull();
    expect(filter.facets.bpm).toEqual({ min: null, max: 140 });
    expect(filter.facets.platformIds).toEqual(['p1']);
    expect(filter.facets.statuses).toEqual(['pending']);
  });

  it('expands "nofiles" like the other shortcuts', () => {
    const filter = sanitizeListFilter({ query: 'rain', facets: { listVals: { quality: ['nofiles'] } } }, known);
    expect(filter).toEqual({ query: 'rain', facets: { ...emptyFacets(), presence: { files: 'empty' } } });
  });

  it('has no range when both bounds are missing', () => {
    expect(sanitizeListFilter({ facets: { bpm: { min: null } } }, known).facets.bpm).toBeNull();
  });
});

describe('the map of list filters', () => {
  it.each([
    ['bad JSON', '{"stocks": '],
    ['an array', '[{"query": "rain"}]'],
    ['a string', '"stocks"'],
  ])('%s is an empty map', (_, stored) => {
    storage.setItem(LIST_FILTER_KEY, stored);
    expect(loadListFilters(known).size).toBe(0);
  });

  it('keeps only lists with a query or an active facet, and reads them back', () => {
    const faceted = emptyListFilter();
    faceted.facets.presence.files = 'filled';
    saveListFilters(
      new Map([
        ['stocks', { query: 'rain', facets: emptyFacets() }],
        ['blank', { query: '   ', facets: emptyFacets() }],
        ['faceted', faceted],
      ]),
    );
    expect(Object.keys(JSON.parse(storage.getItem(LIST_FILTER_KEY)!))).toEqual(['stocks', 'faceted']);
    const loaded = loadListFilters(known);
    expect(loaded.get('faceted')).toEqual(faceted);
    expect(loaded.get('stocks')?.query).toBe('rain');
  });
});

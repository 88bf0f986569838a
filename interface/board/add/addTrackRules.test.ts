import { describe, expect, it } from 'vitest';
import type { NamedTrack } from '../../store/catalog/nameIndex';
import type { CatalogList } from '../../store/catalog/catalogTypes';
import type { Stage } from '../../store/tracks/board';
import { initialDestination, initialList, takenBy, takenHint } from './addTrackRules';

const stages = [{ id: 'idea' }, { id: 'mix' }] as Stage[];
const lists = [{ id: 'songs', archived: false }, { id: 'old', archived: true }] as CatalogList[];

describe('where the add-track dialog starts', () => {
  it.each([
    { what: 'a column\'s Add aims at its stage', target: 'mix', origin: { fromCatalog: false, openList: null }, destination: { kind: 'stage', stageId: 'mix' } },
    { what: 'New track from the Library goes to the catalogue', target: null, origin: { fromCatalog: true, openList: 'songs' }, destination: { kind: 'catalog' } },
    { what: 'elsewhere, the first stage', target: 'gone', origin: { fromCatalog: false, openList: null }, destination: { kind: 'stage', stageId: 'idea' } },
  ])('$what', ({ target, origin, destination }) => {
    expect(initialDestination(stages, target, origin)).toEqual(destination);
  });

  it.each([
    { what: 'the default list', given: 'old', origin: { fromCatalog: true, openList: 'songs' }, list: 'old' },
    { what: 'the Library\'s open list', given: null, origin: { fromCatalog: true, openList: 'songs' }, list: 'songs' },
    { what: 'not an archived open list', given: null, origin: { fromCatalog: true, openList: 'old' }, list: null },
    { what: 'Unfiled from the board', given: null, origin: { fromCatalog: false, openList: 'songs' }, list: null },
  ])('list: $what', ({ given, origin, list }) => {
    expect(initialList(lists, given, origin)).toBe(list);
  });
});

describe('a taken name', () => {
  const index = new Map<string, NamedTrack[]>([
    ['dawn', [{ id: 'w', title: 'Dawn', stage: 'in_progress' }, { id: 'c', title: 'Dawn', stage: 'catalog' }, { id: 'd', title: 'Dawn (old)', stage: 'catalog' }]],
  ]);
  it('a board add hints only catalogue names', () => {
    expect(takenBy(index, ' dawn ', { kind: 'stage', stageId: 'idea' }).map((track) => track.id)).toEqual(['c', 'd']);
    expect(takenBy(index, 'Dawn', { kind: 'catalog' })).toHaveLength(3);
    expect(takenBy(new Map([['x', [{ id: 'w', title: 'X', stage: 'in_progress' }]]]), 'x', { kind: 'stage', stageId: null })).toEqual([]);
  });
  it.each([
    { matches: ['c'], hint: 'This name is already taken: Songs · #3.' },
    { matches: ['d', 'c'], hint: 'This name is already taken: Dawn (old) — Songs · #3, and 1 more.' },
    { matches: ['unknown'], hint: 'A track with this name already exists.' },
    { matches: [], hint: null },
  ])('hint for $matches', ({ matches, hint }) => {
    const named = matches.map((id) => ({ id, title: id === 'd' ? 'Dawn (old)' : 'Dawn', stage: 'catalog' }));
    expect(takenHint(named, 'Dawn', (id) => (id === 'unknown' ? null : 'Songs · #3'))).toBe(hint);
  });
});

import { describe, expect, it } from 'vitest';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { Stage } from '../store/tracks/board';
import { boardColumns, dropBeforeCard, neighbourCard, rangeSelection, stepAvailability, columnOrder } from './boardColumns';

const stage = (id: string, sortOrder: number): Stage => ({ id, name: id, color: 0, sortOrder });
const card = (id: string, wipStageId: string | null, wipSort: number | null) => ({ id, wipStageId, wipSort }) as CatalogTrack;
const stages = [stage('idea', 1), stage('mix', 2), stage('master', 3)];
const tracks = [card('c', 'idea', null), card('b', 'idea', 2), card('a', 'idea', 1), card('d', 'gone', 0.5), card('e', 'master', 1)];
const ids = (column: { tracks: CatalogTrack[] }) => column.tracks.map((track) => track.id);

describe('board columns', () => {
  it('orders by key, keyless last, and puts cards of a deleted stage into the first', () => {
    expect(boardColumns(tracks, stages).map(ids)).toEqual([['d', 'a', 'b', 'c'], [], ['e']]);
  });

  it('a board without stages has one fixed column', () => {
    expect(boardColumns(tracks, [])).toMatchObject([{ stage: null, editable: false }]);
  });

  it.each([
    ['a', 'b'],
    ['c', 'b'],
    ['e', 'c'],
  ])('after %s leaves, %s opens', (gone, next) => {
    expect(neighbourCard(boardColumns(tracks, stages), gone)?.id).toBe(next);
  });

  it('the neighbour of a lone card in the first column is the first card of a later one', () => {
    const columns = boardColumns([card('x', 'idea', 1), card('y', 'master', 1), card('z', 'master', 2)], stages);
    expect(neighbourCard(columns, 'x')?.id).toBe('y');
    expect(neighbourCard(boardColumns([card('x', 'idea', 1)], stages), 'x')).toBeNull();
  });

  it.each([
    { anchor: 'b', id: 'e', range: ['b', 'c', 'd', 'e'] },
    { anchor: 'e', id: 'b', range: ['b', 'c', 'd', 'e'] },
    { anchor: null, id: 'c', range: ['c'] },
  ])('range from $anchor to $id', ({ anchor, id, range }) => {
    expect(rangeSelection(['a', 'b', 'c', 'd', 'e'], anchor, id)).toEqual(range);
  });

  it.each([
    { chosen: ['d'], available: { prev: false, next: true, card: true } },
    { chosen: ['e'], available: { prev: true, next: false, card: false } },
    { chosen: [], available: { prev: false, next: false, card: false } },
  ])('steps of $chosen', ({ chosen, available }) => {
    expect(stepAvailability(columnOrder(boardColumns(tracks, stages)), chosen)).toEqual(available);
  });

  it.each([
    { y: 0, before: 'a' },
    { y: 25, before: 'b' },
    { y: 55, before: 'b' },
    { y: 61, before: null },
  ])('a drop at $y lands before $before', ({ y, before }) => {
    const cards = [
      { id: 'a', top: 0, height: 40 },
      { id: 'b', top: 40, height: 40 },
    ];
    expect(dropBeforeCard(cards, y)).toBe(before);
  });
});

import { describe, expect, it } from 'vitest';
import { rowStatuses } from './rowStatuses';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [
    { id: 'p5', name: 'Pond5', code: 'P5' },
    { id: 'art', name: 'Artlist', code: null },
  ],
  vocabLists: [],
  textFields: [],
};
const statusColumns = new Map([[0, 'p5']]);
const listColumns = new Map([[1, 'uploaded' as const]]);
const decisions = new Map<string, string | null>([
  ['pond5', 'p5'],
  ['artlist', 'art'],
  ['mysite', null],
]);

describe('rowStatuses', () => {
  it.each([
    ['', 'Pond5 - live', 'uploaded', false, 'an empty status cell gives way without a conflict'],
    ['no', 'Pond5 - live', 'uploaded', true, 'no against live'],
    ['review', 'Pond5', 'uploaded', true, 'review against the assumed uploaded'],
    ['live', 'Pond5 - review', 'uploaded', true, 'the stronger one stays'],
    ['live', 'Pond5 - live', 'uploaded', false, 'agreeing'],
    ['maybe', '', 'not_marked', false, 'an unknown mark'],
    ['reject', 'Artlist', 'rejected', false, 'another platform in the list'],
  ])('status %j, list %j -> %s, conflict %s (%s)', (statusCell, listCell, status, conflict) => {
    const result = rowStatuses([statusCell, listCell], statusColumns, listColumns, decisions, context);
    expect([result.statuses.get('p5'), result.conflict]).toEqual([status, conflict]);
  });

  it('gives listed words their own status or the assumed one, and skips undecided and skipped words', () => {
    const result = rowStatuses(['', 'Artlist (review); MySite; Elsewhere'], new Map(), new Map([[1, 'not_uploaded' as const]]), decisions, context);
    expect([...result.statuses]).toEqual([['art', 'pending']]);
    const assumed = rowStatuses(['', 'Artlist'], new Map(), new Map([[1, 'not_uploaded' as const]]), decisions, context);
    expect([...assumed.statuses]).toEqual([['art', 'not_uploaded']]);
  });

  it('keeps a real status when a second column of the platform is empty', () => {
    const result = rowStatuses(['live', ''], new Map([[0, 'p5'], [1, 'p5']]), new Map(), decisions, context);
    expect([result.statuses.get('p5'), result.conflict]).toEqual(['uploaded', false]);
  });
});

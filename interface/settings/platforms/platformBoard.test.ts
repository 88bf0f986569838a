import { describe, expect, it } from 'vitest';
import type { Platform, PlatformGroup } from '../../store/catalog/catalogTypes';
import { arrangePlatforms, boardOrder, moveGroup, movePlatform, type BoardGroup } from './platformBoard';

const group = (id: string): PlatformGroup => ({ id, name: id.toUpperCase(), sortOrder: 0, listId: null });
const platform = (id: string, groupId: string | null): Platform => ({ id, name: id, code: null, sortOrder: 0, groupId, listId: null, hidden: false });
const shape = (board: readonly BoardGroup[]) => Object.fromEntries(board.map((entry) => [entry.id, entry.platformIds.join(' ')]));

const board = arrangePlatforms([group('a'), group('b'), group('c')], [platform('p1', 'a'), platform('p2', 'a'), platform('p3', 'a'), platform('q1', 'b'), platform('q2', 'b')]);

describe('the platforms board', () => {
  it('puts platforms of a missing group, or of none, into the first group', () => {
    const arranged = arrangePlatforms([group('a'), group('b')], [platform('p1', 'b'), platform('lost', 'gone'), platform('none', null), platform('p2', 'a')]);
    expect(shape(arranged)).toEqual({ a: 'lost none p2', b: 'p1' });
    expect(arrangePlatforms([], [platform('p1', 'a')])).toEqual([]);
  });

  it.each<[string, string, string, string | null, Record<string, string>]>([
    ['down within a group', 'p1', 'a', 'p3', { a: 'p2 p3 p1', b: 'q1 q2', c: '' }],
    ['up within a group', 'p3', 'a', 'p1', { a: 'p3 p1 p2', b: 'q1 q2', c: '' }],
    ['onto itself', 'p2', 'a', 'p2', { a: 'p1 p2 p3', b: 'q1 q2', c: '' }],
    ['into another group at a platform', 'p2', 'b', 'q2', { a: 'p1 p3', b: 'q1 p2 q2', c: '' }],
    ['onto another group’s header', 'p1', 'b', null, { a: 'p2 p3', b: 'q1 q2 p1', c: '' }],
    ['into an empty group', 'q2', 'c', null, { a: 'p1 p2 p3', b: 'q1', c: 'q2' }],
    ['an unknown platform', 'zz', 'b', null, { a: 'p1 p2 p3', b: 'q1 q2', c: '' }],
    ['into an unknown group', 'p1', 'zz', null, { a: 'p1 p2 p3', b: 'q1 q2', c: '' }],
  ])('moves a platform %s', (_case, id, target, over, expected) => {
    expect(shape(movePlatform(board, id, target, over))).toEqual(expected);
  });

  it('leaves the last platform’s group empty when it is moved out, and saves every group', () => {
    const moved = movePlatform(movePlatform(board, 'q1', 'a', null), 'q2', 'a', 'p1');
    expect(boardOrder(moved)).toEqual([
      { groupId: 'a', platformIds: ['q2', 'p1', 'p2', 'p3', 'q1'] },
      { groupId: 'b', platformIds: [] },
      { groupId: 'c', platformIds: [] },
    ]);
  });

  it.each([
    ['c', 'a', ['c', 'a', 'b']],
    ['a', 'c', ['b', 'c', 'a']],
    ['b', 'b', ['a', 'b', 'c']],
    ['a', 'zz', ['a', 'b', 'c']],
  ])('moves group %s onto %s', (id, over, order) => {
    expect(moveGroup(board, id, over).map((entry) => entry.id)).toEqual(order);
  });
});

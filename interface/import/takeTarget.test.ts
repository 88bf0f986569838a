import { describe, expect, it } from 'vitest';
import { giveBack, holderOf, takeTarget, type MappingState } from './takeTarget';
import type { ImportTarget } from './targets';

const title: ImportTarget = { kind: 'track', key: 'title' };
const field: ImportTarget = { kind: 'newField', name: 'Track' };
const tags: ImportTarget = { kind: 'track', key: 'tags' };
const start: MappingState = { targets: [title, field, tags], walk: [], done: new Set([0, 1]), displaced: new Map() };

describe('takeTarget and giveBack', () => {
  it('skips the holder, remembers it, walks it again, and gives Title back to both', () => {
    const taken = takeTarget(start, 1, title);
    expect(taken.targets).toEqual([{ kind: 'skip' }, title, tags]);
    expect([taken.walk, [...taken.done], [...taken.displaced]]).toEqual([[0], [1], [[0, { had: title, by: 1, takerHad: field }]]]);
    const back = giveBack(taken, 0);
    expect(back.targets).toEqual(start.targets);
    expect(back.displaced.size).toBe(0);
  });

  it('shares targets several columns may hold', () => {
    expect(holderOf(start, 0, tags)).toBe(-1);
    expect(takeTarget(start, 0, tags).targets).toEqual([tags, field, tags]);
  });

  it('displaces in turn whoever holds what the taker gets back', () => {
    const taken = takeTarget(start, 1, title);
    const third = takeTarget(taken, 2, field);
    const back = giveBack(third, 0);
    expect(back.targets).toEqual([title, field, { kind: 'skip' }]);
    expect(back.displaced.get(2)).toEqual({ had: field, by: 1, takerHad: title });
  });
});

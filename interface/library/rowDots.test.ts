import { describe, expect, it } from 'vitest';
import type { Platform, TrackStatus } from '../store/catalog/catalogTypes';
import { track } from '../store/testing/tracks';
import { dotLooks, type DotLook, type RowDotsInput } from './rowDots';

const platform = (id: string, name = id.toUpperCase()): Platform => ({ id, name, code: null, sortOrder: 0, groupId: 'g', listId: null, hidden: false });
const platforms = [platform('a'), platform('b'), platform('c')];
const row = (id: string, statusByPlatform: Record<string, TrackStatus>, more: Partial<RowDotsInput> = {}): RowDotsInput => ({
  track: track({ id, statusByPlatform }),
  platforms,
  groupStarts: new Set(['c']),
  pinned: null,
  pickerPlatform: null,
  bulkPlatforms: null,
  selected: false,
  ...more,
});
const field = <K extends keyof DotLook>(looks: DotLook[], key: K) => looks.map((look) => look[key]);

describe('dot looks', () => {
  it('shows each platform’s status, a platform without one as not marked', () => {
    const looks = dotLooks([], null, row('t1', { a: 'uploaded', c: 'rejected' }));
    expect(field(looks, 'status')).toEqual(['uploaded', 'not_marked', 'rejected']);
    expect(field(looks, 'label')).toEqual(['A: Live', 'B: Not marked', 'C: Reject']);
    expect(field(looks, 'landings')).toEqual([0, 0, 0]);
  });

  it.each<[string, Partial<RowDotsInput>, string[]]>([
    ['a group’s first platform has a gap', {}, ['', '', ' plat-gap']],
    ['a pin fades the other platforms', { pinned: 'b' }, [' is-faded', '', ' plat-gap is-faded']],
    ['a platform chosen for bulk neither fades nor marks an unselected row', { pinned: 'b', bulkPlatforms: new Set(['a']) }, ['', '', ' plat-gap is-faded']],
    ['a selected row marks its chosen cells', { selected: true, bulkPlatforms: new Set(['a', 'c']) }, [' bulk-col', '', ' plat-gap bulk-col']],
  ])('%s', (_name, marks, cells) => {
    const looks = dotLooks([], null, row('t1', {}, marks));
    expect(field(looks, 'className')).toEqual(cells.map((cell) => `status-btn pdot-face plat-cell${cell}`));
  });

  it('marks the dot whose picker is open', () => {
    expect(field(dotLooks([], null, row('t1', {}, { pickerPlatform: 'b' })), 'expanded')).toEqual([false, true, false]);
  });

  it('lands a dot each time its status changes for the same track, and only that dot', () => {
    const first = dotLooks([], null, row('t1', { a: 'uploaded' }));
    const changed = dotLooks(first, 't1', row('t1', { a: 'pending' }));
    const again = dotLooks(changed, 't1', row('t1', { a: 'rejected' }));
    const unchanged = dotLooks(again, 't1', row('t1', { a: 'rejected' }));
    expect([changed, again, unchanged].map((looks) => field(looks, 'landings'))).toEqual([[1, 0, 0], [2, 0, 0], [2, 0, 0]]);
    expect(changed[0].className).toBe('status-btn pdot-face is-landed plat-cell');
    expect(changed[0].label).toBe('A: Review');
  });

  it('starts the dots afresh for another track in the row, with no landing to play', () => {
    const landed = dotLooks(dotLooks([], null, row('t1', { a: 'uploaded' })), 't1', row('t1', { a: 'pending' }));
    const handedOn = dotLooks(landed, 't1', row('t2', { a: 'uploaded', b: 'pending' }));
    expect(field(handedOn, 'landings')).toEqual([0, 0, 0]);
    expect(field(handedOn, 'status')).toEqual(['uploaded', 'pending', 'not_marked']);
    expect(handedOn[0].className).not.toContain('is-landed');
  });

  it('names a renamed platform anew though its status stays', () => {
    const first = dotLooks([], null, row('t1', { a: 'uploaded' }));
    const renamed = dotLooks(first, 't1', row('t1', { a: 'uploaded' }, { platforms: [platform('a', 'Audio'), ...platforms.slice(1)] }));
    expect(renamed[0].label).toBe('Audio: Live');
    expect(renamed[0].landings).toBe(0);
  });

  it('takes a platform put in another place as a dot of its own', () => {
    const first = dotLooks([], null, row('t1', { a: 'uploaded', b: 'pending' }));
    const moved = dotLooks(first, 't1', row('t1', { a: 'uploaded', b: 'pending' }, { platforms: [platforms[1], platforms[0], platforms[2]] }));
    expect(field(moved, 'status')).toEqual(['pending', 'uploaded', 'not_marked']);
    expect(field(moved, 'landings')).toEqual([0, 0, 0]);
  });
});

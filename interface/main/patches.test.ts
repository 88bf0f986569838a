import { describe, expect, it } from 'vitest';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { applyCheckPatch, applyStatusPatch, statusPatchChanges, touchedTimesRereader } from './patches';

const track = (id: string, status: Record<string, string> = {}, attributes: Record<string, string[]> = {}) =>
  ({ id, statusByPlatform: status, attributes, touchedAt: 'old' }) as unknown as CatalogTrack;

describe('status and check patches', () => {
  it('sets every given platform of every given track and keeps other tracks as they were', () => {
    const tracks = [track('a', { p: 'pending' }), track('b')];
    const next = applyStatusPatch(tracks, { trackIds: ['a'], platformIds: ['p', 'q'], status: 'uploaded' });
    expect(next[0].statusByPlatform).toEqual({ p: 'uploaded', q: 'uploaded' });
    expect(next[1]).toBe(tracks[1]);
    expect(tracks[0].statusByPlatform).toEqual({ p: 'pending' });
  });

  it.each([
    [{ p: 'uploaded' }, 'uploaded', false],
    [{}, 'not_marked', false],
    [{}, 'uploaded', true],
  ])('a cell %j patched to %s changes: %s', (status, to, changes) => {
    expect(statusPatchChanges([track('a', status)], { trackIds: ['a'], platformIds: ['p'], status: to as 'uploaded' })).toBe(changes);
  });

  it('sets and removes a check value', () => {
    const on = applyCheckPatch([track('a')], { trackIds: ['a'], checkId: 'c1', done: true });
    expect(on[0].attributes).toEqual({ 'check:c1': ['1'] });
    expect(applyCheckPatch(on, { trackIds: ['a'], checkId: 'c1', done: false })[0].attributes).toEqual({});
  });
});

describe('touched-time re-reads', () => {
  it('gathers ids asked for during a read into one next read, and drops a read a reload overtook', async () => {
    let reloads = 0;
    const reads: string[][] = [];
    const applied: string[][] = [];
    let release: () => void = () => {};
    const reread = touchedTimesRereader(
      async (ids) => {
        reads.push(ids);
        if (reads.length === 1) await new Promise<void>((resolve) => (release = resolve));
        return new Map(ids.map((id) => [id, 'new']));
      },
      () => reloads,
      (times) => applied.push([...times.keys()]),
    );
    reread(['a']);
    reread(['b']);
    reread(['c', 'b']);
    reloads += 1; // a reload began while the first read ran
    release();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(reads).toEqual([['a'], ['b', 'c']]);
    expect(applied).toEqual([['b', 'c']]);
  });
});

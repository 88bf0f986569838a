import { describe, expect, it } from 'vitest';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { minGapGate } from './minGapGate';
import { statusSoundKind } from './statusSound';

const cells = (entries: Partial<Record<string, TrackStatus>>) => (trackId: string, platformId: string) => entries[`${trackId}/${platformId}`];

describe('the sound of a status change', () => {
  it.each([
    { what: 'Live on cells already Live', status: 'uploaded', now: { 'a/p': 'uploaded', 'b/p': 'uploaded' }, kind: null },
    { what: 'Live on a cell that was To upload', status: 'uploaded', now: { 'a/p': 'uploaded', 'b/p': 'not_uploaded' }, kind: 'live' },
    { what: 'Review on a cell that was Live', status: 'pending', now: { 'a/p': 'pending', 'b/p': 'uploaded' }, kind: 'tick' },
    { what: 'Not marked on cells without a row', status: 'not_marked', now: {}, kind: null },
    { what: 'Reject on a cell without a row', status: 'rejected', now: { 'a/p': 'rejected' }, kind: 'tick' },
  ] as const)('$what: $kind', ({ status, now, kind }) => {
    expect(statusSoundKind({ trackIds: ['a', 'b'], platformIds: ['p'], status }, cells(now))).toBe(kind);
  });
});

describe('the gap between sounds', () => {
  it('lets one of two calls within 120 ms through, and the next after the gap', () => {
    let clock = 1000;
    const gate = minGapGate(120, () => clock);
    expect(gate()).toBe(true);
    clock += 119;
    expect(gate()).toBe(false);
    clock += 1;
    expect(gate()).toBe(true);
    clock += 60;
    expect(gate()).toBe(false);
    clock += 60;
    expect(gate()).toBe(true);
  });
});

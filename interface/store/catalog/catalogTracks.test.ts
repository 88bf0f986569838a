import { describe, expect, it } from 'vitest';
import { unpackStatuses } from './catalogTracks';

describe('unpackStatuses', () => {
  const ids = ['p0', 'p1', 'p2'];
  it.each([
    ['0u,1n,2p', { p0: 'uploaded', p1: 'not_uploaded', p2: 'pending' }],
    ['2r,0m', { p2: 'rejected', p0: 'not_marked' }],
    ['1x', { p1: 'not_marked' }],
    ['7u,0u', { p0: 'uploaded' }],
    ['', {}],
  ])('%j', (packed, statuses) => {
    expect(unpackStatuses(packed, ids)).toEqual(statuses);
  });
});

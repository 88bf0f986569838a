import { describe, expect, it } from 'vitest';
import { unpackLetters, unpackStatuses } from './catalogTracks';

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

describe('unpackLetters', () => {
  const ids = ['p0', 'p1', 'p2'];
  it.each([
    ['unp', { p0: 'uploaded', p1: 'not_uploaded', p2: 'pending' }],
    ['rmx', { p0: 'rejected', p1: 'not_marked', p2: 'not_marked' }],
    ['unpr', { p0: 'uploaded', p1: 'not_uploaded', p2: 'pending' }],
    ['', {}],
  ])('%j', (letters, statuses) => {
    expect(unpackLetters(letters, ids)).toEqual(statuses);
  });
});

import { describe, expect, it } from 'vitest';
import { matchImportedReleases, releaseTitleKey, splitPipes } from './importedReleases';

describe('splitPipes and releaseTitleKey', () => {
  it('splits at bars and keys titles loosely', () => {
    expect(splitPipes(' Night EP |Single| ')).toEqual(['Night EP', 'Single', '']);
    expect(releaseTitleKey('  Night   EP ')).toBe('night ep');
  });
});

describe('matchImportedReleases', () => {
  const existing = [
    { id: 'upc-rel', title: 'Coded', upc: '123' },
    { id: 'night', title: 'Night EP', upc: null },
    { id: 'other-code', title: 'Dawn', upc: '777' },
  ];

  it('links a track with two titles and one code to the release of the code and to the release of the second title', () => {
    const plan = matchImportedReleases([{ trackId: 't1', title: 'Rain', releaseTitles: ['Anything', 'night ep'], upcs: ['123'] }], existing);
    expect(plan).toEqual({ releases: [], links: [{ release: 'upc-rel', trackId: 't1' }, { release: 'night', trackId: 't1' }] });
  });

  it('plans new releases that later tracks reuse, single for one track and album for more', () => {
    const plan = matchImportedReleases(
      [
        { trackId: 't1', title: 'Rain', releaseTitles: ['New One', ''], upcs: ['', '555'] },
        { trackId: 't2', title: 'Snow', releaseTitles: ['new one'], upcs: [] },
        { trackId: 't3', title: 'Fog', releaseTitles: ['Dawn'], upcs: ['888'] },
        { trackId: 't3', title: 'Fog', releaseTitles: ['New One'], upcs: [] },
        { trackId: 't4', title: 'Hail', releaseTitles: [''], upcs: [''] },
      ],
      existing,
    );
    expect(plan.releases).toEqual([
      { key: 'new:1', title: 'New One', upc: null, kind: 'album' },
      { key: 'new:2', title: 'Rain', upc: '555', kind: 'single' },
      { key: 'new:3', title: 'Dawn', upc: '888', kind: 'single' },
    ]);
    expect(plan.links).toEqual([
      { release: 'new:1', trackId: 't1' },
      { release: 'new:2', trackId: 't1' },
      { release: 'new:1', trackId: 't2' },
      { release: 'new:3', trackId: 't3' },
      { release: 'new:1', trackId: 't3' },
    ]);
  });
});

import { describe, expect, it } from 'vitest';
import type { ReleaseKind } from '../store/catalog/releases';
import { releaseRecord } from '../store/testing/releaseRecord';
import { inferReleaseKind, withInferredReleaseKinds } from './releaseKind';

describe('inferReleaseKind', () => {
  it.each<[string, ReleaseKind, Array<number | null>, ReleaseKind]>([
    ['three of 700 s reach 1,800 s in all: album', 'single', [700, 700, 700], 'album'],
    ['650 s and two of 300 s: one long track makes an EP', 'album', [650, 300, 300], 'ep'],
    ['four short: EP by count', 'album', [120, 130, 140, 150], 'ep'],
    ['seven short: album by count', 'single', [60, 60, 60, 60, 60, 60, 60], 'album'],
    ['two of 15 minutes: album by length', 'single', [900, 900], 'album'],
    ['one short: single', 'album', [200], 'single'],
    ['a track without length counts in number only', 'album', [100, null, null, null], 'ep'],
    ['lengths unknown add nothing to the total', 'album', [null, 1799], 'ep'],
    ['no tracks keep the stored kind', 'pack', [], 'pack'],
  ])('%s', (_case, stored, lengths, kind) => {
    expect(inferReleaseKind(stored, lengths)).toBe(kind);
  });
});

describe('withInferredReleaseKinds', () => {
  const release = (id: string, kind: ReleaseKind, kindManual: boolean) => releaseRecord(id, { kind, kindManual });

  it('a hand-picked Pack stays Pack; the others follow their tracks; the stored records are untouched', () => {
    const releases = [release('p', 'pack', true), release('a', 'album', false), release('e', 'ep', false)];
    const links = ['p', 'a'].flatMap((releaseId) => ['t1', 't2'].map((trackId, at) => ({ releaseId, trackId, position: at + 1, isrc: null })));
    const shown = withInferredReleaseKinds(releases, links, () => 100);
    expect(shown.map((entry) => entry.kind)).toEqual(['pack', 'single', 'ep']);
    expect(releases[1].kind).toBe('album');
  });
});

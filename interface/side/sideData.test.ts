import { describe, expect, it } from 'vitest';
import { track } from '../store/testing/tracks';
import { normalizeQuery, trackMatchesQuery } from '../store/catalog/queryMatch';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { packSideData, unpackSideData, type SideData } from './sideData';

const tracks: CatalogTrack[] = [
  track({ title: 'Ночной город', tags: ['синтвейв', 'ёлка'] }),
  track({ title: 'Café Señorita', genre: 'Latin', description: 'A <b>warm</b> guitar café tune' }),
  track({ title: 'Zürich Rain', namesOnPlatforms: [{ platformId: 'p1', name: 'Rain over Zürich' }], catalogNo: '42' }),
  track({ title: 'Plain', isrc: 'USRC17607839', tags: ['piano'] }),
];

const data: SideData = {
  mode: 'focus',
  tracks,
  lists: [],
  listPlatformMap: { l1: ['p1', 'p2'] },
  platforms: [],
  releases: [],
  releaseLinks: [],
  selectedTrackId: tracks[1].id,
  focusRequest: { listId: 'l1', n: 5 },
};

const found = (list: readonly CatalogTrack[], query: string) =>
  list.filter((entry) => trackMatchesQuery(entry, normalizeQuery(query))).map((entry) => entry.id);

describe('the side window’s data', () => {
  const packed = packSideData(data);
  // Through the host the payload travels as JSON.
  const unpacked = unpackSideData(JSON.parse(JSON.stringify(packed)));

  it('travels as triples without search text and comes back with everything else as it was', () => {
    expect(packed.tracks[0]).not.toHaveProperty('searchText');
    expect(packed.tracks[0]).not.toHaveProperty('searchSources');
    expect(packed.tracks[0].s[0]).toEqual(['Ночной город', 'title', 'titles']);
    const strip = ({ searchSources: _s, searchText: _t, ...rest }: CatalogTrack) => rest;
    expect(unpacked.tracks.map(strip)).toEqual(tracks.map(strip));
    expect({ ...unpacked, tracks: [] }).toEqual({ ...data, tracks: [] });
  });

  it.each(['ночн', 'НОЧНОЙ', 'елка', 'ёлка', 'cafe', 'CAFÉ', 'senorita', 'zurich', 'over zür', 'warm', 'guitar', '#42', '42', 'usrc176', 'piano', 'latin', 'rain', 'nothing'])(
    'finds for %j what the main window finds',
    (query) => {
      expect(found(unpacked.tracks, query)).toEqual(found(tracks, query));
    },
  );

  it('gives sources a blank label and the folded text', () => {
    const café = unpacked.tracks[1].searchSources[0];
    expect(café).toEqual({ label: '', value: 'Café Señorita', lower: 'cafe senorita', kind: 'title', group: 'titles' });
  });
});

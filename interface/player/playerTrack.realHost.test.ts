// A track's versions as the player gets them, from a real catalogue.
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { saveTrackFiles, type FoundFile } from '../store/files/trackFiles';
import { loadPlayerVersions } from './playerTrack';

const suite = useCatalogSuite();

const file = (name: string, durationSecs: number | null, kind: FoundFile['kind'] = 'version'): FoundFile => ({
  path: `/Music/Night Drive/${name}`,
  size: 100,
  kind,
  durationSecs,
});

describe('loadPlayerVersions', () => {
  it('gives the version files in their order with their lengths, and no stems or masters', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO tracks (id, title) VALUES ('t', 'Night Drive')");
    await saveTrackFiles(db, 't', {
      files: [
        file('Night Drive 30s.wav', 30),
        file('Night Drive.wav', 185),
        file('Night Drive Kick.wav', 12, 'stem'),
        file('Night Drive Master.wav', 185, 'master'),
        file('Night Drive Alt.wav', null),
      ],
      projectFolder: '/Music/Night Drive',
      projectFile: null,
      versionsFolder: '/Music/Night Drive',
      stemsFolder: null,
      updateDurations: true,
    });
    const items = await loadPlayerVersions(db, 't');
    expect(items.map(({ label, secs, kind }) => [label, secs, kind])).toEqual([
      ['Main', 185, 'version'],
      ['30s', 30, 'version'],
      ['Alt', null, 'version'],
    ]);
    expect(items[0].path).toBe('/Music/Night Drive/Night Drive.wav');
  });

  it('gives nothing for a track without files', async () => {
    await suite.db.execute("INSERT INTO tracks (id, title) VALUES ('u', 'Empty')");
    expect(await loadPlayerVersions(suite.db, 'u')).toEqual([]);
  });
});

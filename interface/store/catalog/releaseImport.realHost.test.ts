// Writing and undoing an import's releases against a real host.
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../testing/catalogFixture';
import { importReleaseLinks, undoImportReleaseLinks, type ImportedReleaseLinks } from './releaseImport';

const suite = useCatalogSuite();

describe('importReleaseLinks', () => {
  it('appends links after a release\'s tracks, leaves a link it already had, and the undo removes only its own', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO tracks (id, title, list_id) VALUES ('a', 'A', 'stocks'), ('b', 'B', 'stocks'), ('c', 'C', 'stocks')");
    await db.execute("INSERT INTO releases (id, title, kind, updated_at) VALUES ('r', 'Night EP', 'album', '2000-01-01 00:00:00')");
    await db.execute("INSERT INTO release_tracks (release_id, track_id, position) VALUES ('r', 'a', 4)");
    const written: ImportedReleaseLinks = { createdReleaseIds: [], releaseLinks: [] };
    const rounds: Array<[number, number]> = [];
    await importReleaseLinks(
      db,
      {
        releases: [{ key: 'new:1', title: 'Single', upc: '9', kind: 'single' }],
        links: [
          { release: 'r', trackId: 'a' },
          { release: 'r', trackId: 'b' },
          { release: 'new:1', trackId: 'c' },
        ],
      },
      written,
      (done, total) => {
        rounds.push([done, total]);
        return true;
      },
    );
    expect(rounds).toEqual([[0, 2], [2, 2]]);
    expect(written.releaseLinks).toEqual([{ releaseId: 'r', trackId: 'b' }]);
    expect(written.createdReleaseIds).toHaveLength(1);
    const links = await db.select('SELECT release_id, track_id, position FROM release_tracks ORDER BY release_id, position');
    expect(links.filter((link) => link.release_id === 'r').map((link) => [link.track_id, link.position])).toEqual([['a', 4], ['b', 5]]);
    const [stamped] = await db.select("SELECT updated_at FROM releases WHERE id = 'r'");
    expect(stamped.updated_at).not.toBe('2000-01-01 00:00:00');

    await undoImportReleaseLinks(db, written);
    expect(await db.select('SELECT release_id, track_id FROM release_tracks')).toEqual([{ release_id: 'r', track_id: 'a' }]);
    expect(await db.select('SELECT id FROM releases')).toEqual([{ id: 'r' }]);
  });

  it('stops before a round when asked', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO tracks (id, title, list_id) VALUES ('a', 'A', 'stocks')");
    const written: ImportedReleaseLinks = { createdReleaseIds: [], releaseLinks: [] };
    await importReleaseLinks(db, { releases: [{ key: 'new:1', title: 'X', upc: null, kind: 'single' }], links: [{ release: 'new:1', trackId: 'a' }] }, written, () => false);
    expect([written.createdReleaseIds, await db.select('SELECT id FROM releases')]).toEqual([[], []]);
  });
});

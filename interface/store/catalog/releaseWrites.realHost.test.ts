// Release writes against a real host and catalogue file.
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../testing/catalogFixture';
import { loadReleaseLinks, loadReleases } from './releases';
import {
  addTracksToRelease,
  createRelease,
  deleteRelease,
  pointReleasesAt,
  reinsertReleaseLink,
  releasesOfPlatform,
  releaseTrackIds,
  removeTrackFromRelease,
  setReleaseLinkIsrc,
  setReleaseOrder,
  updateRelease,
} from './releaseWrites';

const suite = useCatalogSuite();

async function threeTrackRelease() {
  const { db } = suite;
  await db.execute("INSERT INTO tracks (id, title, list_id) VALUES ('a', 'A', 'stocks'), ('b', 'B', 'stocks'), ('c', 'C', 'stocks')");
  const id = await createRelease(db, '  Night EP ');
  expect(await addTracksToRelease(db, id, ['a', 'b', 'a', 'c'])).toBe(3);
  return id;
}

const positions = async (releaseId: string) =>
  (await loadReleaseLinks(suite.db)).filter((link) => link.releaseId === releaseId).map((link) => [link.trackId, link.position]);

describe('release writes', () => {
  it('adds each track once, after the ones there', async () => {
    const id = await threeTrackRelease();
    const [release] = await loadReleases(suite.db);
    expect([release.title, release.kind, release.kindManual]).toEqual(['Night EP', 'album', false]);
    expect(await addTracksToRelease(suite.db, id, ['c', 'b'])).toBe(0);
    expect(await positions(id)).toEqual([['a', 1], ['b', 2], ['c', 3]]);
  });

  it('removing the second renumbers the third; putting it back puts it at 2', async () => {
    const id = await threeTrackRelease();
    await setReleaseLinkIsrc(suite.db, id, 'b', ' QZ-1 ');
    const [, second] = (await loadReleaseLinks(suite.db)).filter((link) => link.releaseId === id);
    const order = await releaseTrackIds(suite.db, id);
    await removeTrackFromRelease(suite.db, id, 'b');
    expect(await positions(id)).toEqual([['a', 1], ['c', 2]]);
    await reinsertReleaseLink(suite.db, second, order);
    expect(await positions(id)).toEqual([['a', 1], ['b', 2], ['c', 3]]);
    expect((await loadReleaseLinks(suite.db)).find((link) => link.trackId === 'b')?.isrc).toBe('QZ-1');
  });

  it('stores a new order', async () => {
    const id = await threeTrackRelease();
    await setReleaseOrder(suite.db, id, ['c', 'a', 'b']);
    expect(await positions(id)).toEqual([['c', 1], ['a', 2], ['b', 3]]);
  });

  it('stores facts trimmed, empty text as null, the flag as 1/0', async () => {
    const id = await threeTrackRelease();
    await updateRelease(suite.db, id, { title: ' Day ', upc: '  ', link: ' example.com ', kind: 'pack', kindManual: true, releaseDate: '2024-05-01', datePrecision: 'month' });
    const [release] = await loadReleases(suite.db);
    expect(release).toMatchObject({ title: 'Day', upc: null, link: 'example.com', kind: 'pack', kindManual: true, releaseDate: '2024-05-01', datePrecision: 'month' });
    await updateRelease(suite.db, id, { kindManual: false });
    expect((await loadReleases(suite.db))[0].kindManual).toBe(false);
  });

  it('points releases at another platform and deletes a release with its links', async () => {
    const id = await threeTrackRelease();
    await suite.db.execute("INSERT INTO platforms (id, name) VALUES ('p1', 'One'), ('p2', 'Two')");
    await updateRelease(suite.db, id, { releasedBy: 'p1' });
    expect(await releasesOfPlatform(suite.db, 'p1')).toEqual([id]);
    await pointReleasesAt(suite.db, [id], 'p2');
    expect(await releasesOfPlatform(suite.db, 'p2')).toEqual([id]);
    await deleteRelease(suite.db, id);
    expect([await loadReleases(suite.db), await loadReleaseLinks(suite.db)]).toEqual([[], []]);
  });
});

// Platforms and their groups against a real host.
import { describe, expect, it } from 'vitest';
import { loadAllPlatforms, loadPlatformGroups } from './catalogReads';
import { loadListPlatformIds } from './lists';
import {
  addChosenPlatforms,
  addPlatform,
  addPlatformGroup,
  deletePlatform,
  deletePlatformGroup,
  releasesOfPlatforms,
  repointReleases,
  savePlatformOrder,
} from './platforms';
import { setNameOnPlatform } from './names';
import { setTrackStatus } from '../tracks/statuses';
import { rowCount, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from '../tracks/tracks';

const suite = useCatalogSuite();

describe('platforms and groups', () => {
  it('adds platforms at the end of their group with a code from the name; a taken name fails', async () => {
    const { db } = suite;
    await addPlatform(db, 'Music Vine', 'default-group');
    await addPlatform(db, 'Pixabay', 'default-group');
    await addPlatform(db, 'pixabay', 'default-group');
    await expect(addPlatform(db, 'Pixabay', 'default-group')).rejects.toMatch(/UNIQUE/);
    expect((await loadAllPlatforms(db)).map(({ name, code, sortOrder, hidden }) => [name, code, sortOrder, hidden])).toEqual([
      ['Music Vine', 'MV', 0, false],
      ['Pixabay', 'PIX', 1, false],
      ['pixabay', 'PIX', 2, false],
    ]);
  });

  it('chooses platforms by name without regard to case, reusing groups and the empty default group', async () => {
    const { db } = suite;
    const ids = await addChosenPlatforms(
      db,
      [
        { name: 'Pond5', group: 'Stock sites', code: 'p5' },
        { name: 'pond5', group: 'Stock sites', code: 'P5' },
        { name: 'BMI', group: 'Societies', code: 'bmi-long' },
      ],
      'stocks',
    );
    expect(ids[0]).toBe(ids[1]);
    expect((await loadPlatformGroups(db)).map((group) => [group.id === 'default-group', group.name])).toEqual([
      [true, 'Stock sites'],
      [false, 'Societies'],
    ]);
    expect((await loadAllPlatforms(db)).map(({ name, code, sortOrder }) => [name, code, sortOrder])).toEqual([
      ['Pond5', 'P5', 0],
      ['BMI', 'BMI-', 0],
    ]);
    const again = await addChosenPlatforms(db, [{ name: 'PIXABAY', group: 'stock SITES', code: 'PX' }, { name: 'bmi', group: 'x', code: 'B' }], 'stocks');
    expect(again[1]).toBe(ids[2]);
    // Every chosen group name gets its group, even when its platforms exist elsewhere.
    expect((await loadPlatformGroups(db)).map((group) => [group.name, group.sortOrder])).toEqual([
      ['Stock sites', 0],
      ['Societies', 1],
      ['x', 2],
    ]);
    expect((await loadAllPlatforms(db)).find((platform) => platform.name === 'PIXABAY')!.sortOrder).toBe(1);
    expect(await loadListPlatformIds(db, 'stocks')).toEqual([ids[0], ids[2], again[0]]);
    expect(await addChosenPlatforms(db, [], 'stocks')).toEqual([]);
  });

  it('deletes a platform with its statuses, past names and list rows; its releases lose their publisher', async () => {
    const { db } = suite;
    const [gone, kept] = await addChosenPlatforms(
      db,
      [
        { name: 'Gone', group: 'G', code: 'G' },
        { name: 'Kept', group: 'G', code: 'K' },
      ],
      'stocks',
    );
    const track = await createTrack(db, { title: 'Rain', listId: 'stocks' });
    await setTrackStatus(db, track, gone, 'uploaded');
    await setNameOnPlatform(db, track, gone, 'Old');
    await setNameOnPlatform(db, track, gone, 'New');
    await db.execute("INSERT INTO releases (id, title, released_by) VALUES ('r1', 'EP', ?)", [gone]);
    await deletePlatform(db, gone);
    expect(await db.select('SELECT platform_id FROM track_platform_status')).toEqual([{ platform_id: kept }]);
    expect(await rowCount(db, 'track_title_history')).toBe(0);
    expect(await loadListPlatformIds(db, 'stocks')).toEqual([kept]);
    expect(await db.select('SELECT released_by FROM releases')).toEqual([{ released_by: null }]);
  });

  it('finds the releases that name platforms and points them at those platforms again', async () => {
    const { db } = suite;
    const [a, b, c] = await addChosenPlatforms(
      db,
      ['A', 'B', 'C'].map((name) => ({ name, group: 'G', code: name })),
      null,
    );
    await db.execute("INSERT INTO releases (id, title, released_by) VALUES ('r1', 'One', ?), ('r2', 'Two', ?), ('r3', 'Three', ?), ('r4', 'Four', NULL)", [a, b, c]);
    expect(await releasesOfPlatforms(db, [])).toEqual([]);
    const links = await releasesOfPlatforms(db, [a, b]);
    expect(links).toEqual([
      { releaseId: 'r1', platformId: a },
      { releaseId: 'r2', platformId: b },
    ]);
    await deletePlatform(db, a);
    await deletePlatform(db, b);
    expect(await releasesOfPlatforms(db, [a, b])).toEqual([]);
    await repointReleases(db, links);
    expect(await db.select('SELECT id, released_by FROM releases ORDER BY id')).toEqual([
      { id: 'r1', released_by: a },
      { id: 'r2', released_by: b },
      { id: 'r3', released_by: c },
      { id: 'r4', released_by: null },
    ]);
  });

  it('never deletes the last group; deleting one of two deletes its platforms with their statuses', async () => {
    const { db } = suite;
    await deletePlatformGroup(db, 'default-group');
    expect(await rowCount(db, 'platform_groups')).toBe(1);
    const other = await addPlatformGroup(db, 'Other');
    const p = await addPlatform(db, 'P', other);
    const q = await addPlatform(db, 'Q', 'default-group');
    const track = await createTrack(db, { title: 'Rain' });
    await setTrackStatus(db, track, p, 'uploaded');
    await setTrackStatus(db, track, q, 'uploaded');
    await deletePlatformGroup(db, other);
    expect((await loadPlatformGroups(db)).map((group) => group.id)).toEqual(['default-group']);
    expect(await db.select('SELECT platform_id FROM track_platform_status')).toEqual([{ platform_id: q }]);
  });

  it('saves the order of groups and moves platforms between them', async () => {
    const { db } = suite;
    const other = await addPlatformGroup(db, 'Other');
    const a = await addPlatform(db, 'A', 'default-group');
    const b = await addPlatform(db, 'B', 'default-group');
    await savePlatformOrder(db, [
      { groupId: other, platformIds: [b] },
      { groupId: 'default-group', platformIds: [a] },
    ]);
    expect((await loadAllPlatforms(db)).map(({ name, groupId, sortOrder }) => [name, groupId, sortOrder])).toEqual([
      ['B', other, 0],
      ['A', 'default-group', 0],
    ]);
  });
});

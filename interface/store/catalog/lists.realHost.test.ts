// Lists against a real host.
import { describe, expect, it } from 'vitest';
import { loadLists } from './catalogReads';
import { createList, deleteList, loadListPlatformIds, saveListOrder, setListArchived, setListPlatforms } from './lists';
import { addChosenPlatforms } from './platforms';
import { rowCount, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from '../tracks/tracks';

const suite = useCatalogSuite();

describe('lists', () => {
  it('numbers new lists after the last and reorders them 1, 2, 3', async () => {
    const { db } = suite;
    const red = await createList(db, 'Red', '#f00');
    const blue = await createList(db, 'Blue', null);
    await setListArchived(db, blue, true);
    expect((await loadLists(db)).map(({ name, sortOrder, archived, color }) => [name, sortOrder, archived, color])).toEqual([
      ['Audio stocks', 1, false, null],
      ['Red', 2, false, '#f00'],
      ['Blue', 3, true, null],
    ]);
    await saveListOrder(db, [blue, 'stocks', red]);
    expect((await loadLists(db)).map((list) => list.id)).toEqual([blue, 'stocks', red]);
  });

  it('gives the first list "1" in a catalogue without lists', async () => {
    await suite.db.execute('DELETE FROM lists');
    await createList(suite.db, 'Only', null);
    expect((await loadLists(suite.db)).map((list) => list.sortOrder)).toEqual([1]);
  });

  it('adds status rows for an added platform once, and only renumbers kept ones', async () => {
    const { db } = suite;
    const [a, b, c] = await addChosenPlatforms(
      db,
      ['A', 'B', 'C'].map((name) => ({ name, group: 'Stocks', code: name })),
      null,
    );
    for (let n = 0; n < 40; n++) await createTrack(db, { title: `T${n}`, listId: 'stocks' });
    await createTrack(db, { title: 'Working', listId: 'stocks', stage: 'in_progress' });
    await createTrack(db, { title: 'Loose', listId: null });
    await setListPlatforms(db, 'stocks', [a]);
    expect(await rowCount(db, 'track_platform_status')).toBe(40);
    await setListPlatforms(db, 'stocks', [a]);
    expect(await rowCount(db, 'track_platform_status')).toBe(40);
    await setListPlatforms(db, 'stocks', [b, a, c]);
    await setListPlatforms(db, 'stocks', [c, b, a]);
    expect(await rowCount(db, 'track_platform_status')).toBe(120);
    expect(await db.select("SELECT platform_id, sort_order FROM list_platforms WHERE list_id = 'stocks' ORDER BY sort_order")).toEqual([
      { platform_id: c, sort_order: 0 },
      { platform_id: b, sort_order: 1 },
      { platform_id: a, sort_order: 2 },
    ]);
    await setListPlatforms(db, 'stocks', [b]);
    expect(await loadListPlatformIds(db, 'stocks')).toEqual([b]);
  });

  it.each([
    { list: 'stocks', deleted: ['In stocks', 'Loose'], kept: ['Elsewhere'] },
    { list: 'other', deleted: ['Elsewhere'], kept: ['In stocks', 'Loose'] },
  ])('deleting the list $list deletes its tracks with their rows', async ({ list, deleted, kept }) => {
    const { db } = suite;
    await db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('other', 'Other', 2)");
    const [p] = await addChosenPlatforms(db, [{ name: 'P', group: 'G', code: 'P' }], null);
    await db.execute("INSERT INTO list_platforms (list_id, platform_id) VALUES ('stocks', ?), ('other', ?)", [p, p]);
    const ids: Record<string, string> = {
      'In stocks': await createTrack(db, { title: 'In stocks', listId: 'stocks', tags: ['t'] }),
      Loose: await createTrack(db, { title: 'Loose', listId: null }),
      Elsewhere: await createTrack(db, { title: 'Elsewhere', listId: 'other' }),
    };
    await deleteList(db, list);
    const titles = (await db.select('SELECT title FROM tracks ORDER BY rowid')).map((row) => row.title);
    expect(titles).toEqual(kept);
    for (const title of deleted) {
      const [rows] = await db.select('SELECT (SELECT COUNT(*) FROM track_platform_status WHERE track_id = ?) + (SELECT COUNT(*) FROM track_tags WHERE track_id = ?) AS n', [ids[title], ids[title]]);
      expect(rows.n).toBe(0);
    }
    expect((await loadLists(db)).map((row) => row.id)).not.toContain(list);
    expect(await db.select('SELECT list_id FROM list_platforms')).toEqual([{ list_id: list === 'stocks' ? 'other' : 'stocks' }]);
  });
});

// Lists, platforms, groups and the catalogue reset against a real host.
import { describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { loadAllPlatforms, loadLists, loadPlatformGroups } from './catalogReads';
import { createList, deleteList, loadListPlatformIds, saveListOrder, setListArchived, setListPlatforms } from './lists';
import {
  addChosenPlatforms,
  addPlatform,
  addPlatformGroup,
  deletePlatform,
  deletePlatformGroup,
  savePlatformOrder,
} from './platforms';
import { resetCatalog } from './resetCatalog';
import { setNameOnPlatform } from './names';
import { setTrackStatus } from '../tracks/statuses';
import { useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from '../tracks/tracks';

const suite = useCatalogSuite();

async function count(db: CatalogDb, table: string): Promise<number> {
  const [row] = await db.select(`SELECT COUNT(*) AS n FROM ${table}`);
  return Number(row.n);
}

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
    expect(await count(db, 'track_platform_status')).toBe(40);
    await setListPlatforms(db, 'stocks', [a]);
    expect(await count(db, 'track_platform_status')).toBe(40);
    await setListPlatforms(db, 'stocks', [b, a, c]);
    await setListPlatforms(db, 'stocks', [c, b, a]);
    expect(await count(db, 'track_platform_status')).toBe(120);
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
    expect(await count(db, 'track_title_history')).toBe(0);
    expect(await loadListPlatformIds(db, 'stocks')).toEqual([kept]);
    expect(await db.select('SELECT released_by FROM releases')).toEqual([{ released_by: null }]);
  });

  it('never deletes the last group; deleting one of two deletes its platforms with their statuses', async () => {
    const { db } = suite;
    await deletePlatformGroup(db, 'default-group');
    expect(await count(db, 'platform_groups')).toBe(1);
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

describe('resetCatalog', () => {
  async function fill(db: CatalogDb): Promise<void> {
    const [p] = await addChosenPlatforms(db, [{ name: 'P', group: 'G', code: 'P' }], 'stocks');
    await db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('other', 'Other', 2)");
    const track = await createTrack(db, { title: 'Rain', listId: 'stocks', tags: ['x'], versions: [{ label: 'Main' }] });
    await setTrackStatus(db, track, p, 'uploaded');
    await setNameOnPlatform(db, track, p, 'Rain P');
    await setNameOnPlatform(db, track, p, 'Rain Q');
    await db.execute("INSERT INTO track_attributes VALUES (?, 'era', '1980s')", [track]);
    await db.execute("INSERT INTO releases (id, title) VALUES ('r', 'EP')");
    await db.execute("INSERT INTO release_tracks (release_id, track_id) VALUES ('r', ?)", [track]);
    await db.execute("INSERT INTO track_todos (id, track_id, text, sort_order) VALUES ('t', ?, 'x', 1)", [track]);
    await db.execute("INSERT INTO track_fixes (id, track_id, at_sec, text) VALUES ('f', ?, 1, 'x')", [track]);
    await db.execute("INSERT INTO wip_stages (id, name, sort_order) VALUES ('s', 'Idea', 0)");
    await db.execute("INSERT INTO todo_templates (id, name, sort_order) VALUES ('tt', 'T', 0)");
    await db.execute("INSERT INTO todo_template_items (id, template_id, text, sort_order) VALUES ('ti', 'tt', 'x', 0)");
    await db.execute("INSERT INTO app_state (key, value) VALUES ('pq.vocabLists', '[]')");
    await db.execute("INSERT INTO places (id, path) VALUES ('pl', '/music')");
    await db.execute("INSERT INTO folder_inbox (path) VALUES ('/music/hidden')");
    await db.execute("INSERT INTO file_answers (path, answer) VALUES ('/music/a.wav', 'out')");
  }

  const TRACK_TABLES = ['tracks', 'track_platform_status', 'track_tags', 'tags', 'track_versions', 'track_title_history',
    'track_attributes', 'releases', 'release_tracks', 'track_todos', 'track_fixes'];
  const KEPT_ALWAYS = ['places', 'folder_inbox', 'file_answers'];

  it.each([
    { mode: 'tracks' as const, emptied: TRACK_TABLES, kept: [...KEPT_ALWAYS, 'platforms', 'platform_groups', 'list_platforms', 'wip_stages', 'todo_templates', 'todo_template_items', 'app_state'] },
    { mode: 'all' as const, emptied: [...TRACK_TABLES, 'platforms', 'platform_groups', 'list_platforms', 'wip_stages', 'todo_templates', 'todo_template_items', 'app_state'], kept: KEPT_ALWAYS },
  ])('a reset of $mode', async ({ mode, emptied, kept }) => {
    const { db, storage } = suite;
    await fill(db);
    for (const [key, value] of [['pq.vocabLists', '[]'], ['pq.wipSeeded', '1'], ['pq.setupSkipped', '1'], ['pq.hints', 'off'],
      ['pq.hintsSeen', '["empty"]'], ['pq.importIntro', 'seen'], ['pq.zoom', '1.1']]) {
      storage.setItem(key, value);
    }
    await resetCatalog(db, mode);
    for (const table of emptied) expect(await count(db, table), table).toBe(0);
    for (const table of kept) expect(await count(db, table), table).toBeGreaterThan(0);
    const lists = (await loadLists(db)).map((list) => list.id);
    if (mode === 'tracks') {
      expect(lists).toEqual(['stocks', 'other']);
      expect(storage.getItem('pq.vocabLists')).toBe('[]');
      expect(storage.getItem('pq.setupSkipped')).toBe('1');
    } else {
      expect(await db.select('SELECT id, name, sort_order FROM lists')).toEqual([{ id: 'stocks', name: 'Audio stocks', sort_order: 1 }]);
      for (const key of ['pq.vocabLists', 'pq.wipSeeded', 'pq.setupSkipped', 'pq.hintsSeen', 'pq.importIntro']) {
        expect(storage.getItem(key), key).toBeNull();
      }
      expect(storage.getItem('pq.hints')).toBe('on');
    }
    expect(storage.getItem('pq.zoom')).toBe('1.1');
  });
});

// The catalogue reset against a real host.
import { describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { loadLists } from './catalogReads';
import { addChosenPlatforms } from './platforms';
import { resetCatalog } from './resetCatalog';
import { setNameOnPlatform } from './names';
import { setTrackStatus } from '../tracks/statuses';
import { rowCount, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from '../tracks/tracks';

const suite = useCatalogSuite();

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
    for (const table of emptied) expect(await rowCount(db, table), table).toBe(0);
    for (const table of kept) expect(await rowCount(db, table), table).toBeGreaterThan(0);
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

// Row and track snapshots against a real catalogue through the host's bridge.
import { beforeEach, describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import type { ExecuteResult } from '../db/db';
import type { SqlValue } from '../db/sqlValues';
import { ensurePlace, repointPlace } from '../files/places';
import { deletePlatformGroup } from '../catalog/platforms';
import { childTablesOf, restoreSnapshotRows, snapshotList, snapshotPlatformGroup, snapshotTracks } from './snapshots';
import { catalogTables, dumpCatalog, insertFullTrack } from '../testing/snapshotsFixture';
import {
  applySnapshotPairs,
  applyTrackSnapshot,
  diffSnapshotsNow,
  diffTrackSnapshots,
  snapshotTrack,
  snapshotTrackList,
  touchAfterSnapshots,
} from './snapshotsTrack';
import { useCatalogSuite } from '../testing/catalogFixture';
import { applyRelinks, rewriteTrackPaths } from '../files/trackFilesLinks';

const suite = useCatalogSuite();
let db: CatalogDb;

beforeEach(() => {
  db = suite.db;
});

const TRACK_CHILDREN = [
  'release_tracks',
  'track_attributes',
  'track_feedback',
  'track_fixes',
  'track_platform_status',
  'track_tags',
  'track_title_history',
  'track_todos',
  'track_versions',
];

describe('row snapshots', () => {
  it('finds the tables that refer to a table from the schema, in name order', async () => {
    expect(await childTablesOf(db, 'tracks')).toEqual(TRACK_CHILDREN.map((table) => ({ table, column: 'track_id' })));
    expect(await childTablesOf(db, 'platforms')).toEqual([
      { table: 'list_platforms', column: 'platform_id' },
      { table: 'track_platform_status', column: 'platform_id' },
      { table: 'track_title_history', column: 'platform_id' },
    ]);
    expect(await childTablesOf(db, 'wip_stages')).toEqual([]);
  });

  it('brings two deleted tracks back exactly, with a row in every child table and the same ids', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    await insertFullTrack(db, 'b', 'Storm');
    await insertFullTrack(db, 'c', 'Calm');
    const whole = await dumpCatalog(db);
    for (const table of TRACK_CHILDREN) expect(whole[table].length, table).toBe(3);

    const snapshot = await snapshotTracks(db, ['a', 'b']);
    expect(snapshot.tables.map((entry) => entry.table)).toEqual(['tracks', ...TRACK_CHILDREN]);
    await db.execute("DELETE FROM tracks WHERE id IN ('a', 'b')");
    expect((await dumpCatalog(db)).track_versions).toHaveLength(1);

    await restoreSnapshotRows(db, snapshot);
    expect(await dumpCatalog(db)).toEqual(whole);
    await expect(restoreSnapshotRows(db, snapshot)).rejects.toMatch(/UNIQUE constraint failed/);
  });

  it('is empty for no ids, and restoring it does nothing', async () => {
    expect(await snapshotTracks(db, [])).toEqual({ tables: [] });
    await restoreSnapshotRows(db, { tables: [{ table: 'tracks', rows: [] }] });
  });

  it('brings back a deleted platform group with its platforms, statuses, list memberships and past names', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    await db.execute("INSERT INTO platform_groups (id, name, sort_order) VALUES ('g2', 'Stocks', 1)");
    await db.execute("INSERT INTO platforms (id, name, group_id) VALUES ('p2', 'Envato', 'g2'), ('p3', 'Pixabay', 'g2')");
    await db.execute("INSERT INTO list_platforms (list_id, platform_id) VALUES ('stocks', 'p2')");
    await db.execute("INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES ('s2', 'a', 'p2', 'pending')");
    await db.execute("INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES ('h2', 'a', 'p3', 'Rainy')");
    const whole = await dumpCatalog(db);

    const snapshot = await snapshotPlatformGroup(db, 'g2');
    await deletePlatformGroup(db, 'g2');
    expect((await dumpCatalog(db)).track_platform_status).toHaveLength(1);

    await restoreSnapshotRows(db, snapshot);
    expect(await dumpCatalog(db)).toEqual(whole);
  });

  it('restores a list of 5,000 tracks in statements of at most floor(30,000 / columns) rows', async () => {
    await db.execute("INSERT INTO lists (id, name) VALUES ('big', 'Big')");
    await db.execute(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) " +
        "INSERT INTO tracks (id, title, list_id) SELECT 'big-' || i, 'Track ' || i, 'big' FROM n",
    );
    const snapshot = await snapshotList(db, 'big');
    expect(snapshot.tables[0]).toMatchObject({ table: 'lists', rows: [{ id: 'big' }] });
    expect(snapshot.tables[1].rows).toHaveLength(5000);
    await db.execute("DELETE FROM tracks WHERE list_id = 'big'");
    await db.execute("DELETE FROM lists WHERE id = 'big'");

    const columns = Object.keys(snapshot.tables[1].rows[0]).length;
    const perStatement = Math.floor(30000 / columns);
    const trackInserts: number[] = [];
    const counting: CatalogDb = {
      ...db,
      execute: (query: string, values: readonly SqlValue[] = []): Promise<ExecuteResult> => {
        if (query.startsWith('INSERT INTO "tracks"')) trackInserts.push(values.length / columns);
        return db.execute(query, values);
      },
    };
    await restoreSnapshotRows(counting, snapshot);
    expect(Math.max(...trackInserts)).toBe(perStatement);
    expect(trackInserts.reduce((sum, n) => sum + n, 0)).toBe(5000);
    const [{ n }] = await db.select<{ n: number }>("SELECT count(*) AS n FROM tracks WHERE list_id = 'big'");
    expect(n).toBe(5000);
  });
});

async function setTrack(id: string, columns: Record<string, SqlValue>): Promise<void> {
  const names = Object.keys(columns);
  await db.execute(`UPDATE tracks SET ${names.map((name) => `${name} = ?`).join(', ')} WHERE id = ?`, [
    ...names.map((name) => columns[name]),
    id,
  ]);
}

async function trackRow(id: string) {
  const [row] = await db.select('SELECT * FROM tracks WHERE id = ?', [id]);
  return row;
}

async function tagsOf(id: string): Promise<string[]> {
  const rows = await db.select<{ tag_id: string }>('SELECT tag_id FROM track_tags WHERE track_id = ? ORDER BY tag_id', [id]);
  return rows.map((row) => row.tag_id);
}

describe('track snapshots', () => {
  it('sees no change when only the time stamps moved', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    const before = await snapshotTrack(db, 'a');
    await setTrack('a', { updated_at: '2030-01-01 00:00:00', touched_at: '2030-01-01 00:00:00' });
    await db.execute("UPDATE track_platform_status SET updated_at = '2030-01-01 00:00:00' WHERE track_id = 'a'");
    expect(diffTrackSnapshots(before, await snapshotTrack(db, 'a'))).toBeNull();
    expect(await diffSnapshotsNow(db, [before, null])).toEqual([]);
  });

  it('undoes an edit whole, and redoes it', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    const [before] = await snapshotTrackList(db, ['a']);
    await setTrack('a', { genre: 'Jazz', bpm: '120' });
    await db.execute("INSERT INTO tags (id, name) VALUES ('tag2', 'warm')");
    await db.execute("INSERT INTO track_tags (track_id, tag_id) VALUES ('a', 'tag2')");
    await db.execute("DELETE FROM track_todos WHERE track_id = 'a'");
    const pairs = await diffSnapshotsNow(db, [before]);
    expect(pairs).toHaveLength(1);
    expect(pairs[0].change).toEqual({ columns: ['bpm', 'genre'], tables: ['track_tags', 'track_todos'] });
    const edited = await dumpCatalog(db);

    await applySnapshotPairs(db, pairs, true);
    expect(await trackRow('a')).toEqual(before!.track);
    expect(await tagsOf('a')).toEqual(['tag1']);
    expect(await snapshotTrack(db, 'a').then((now) => diffTrackSnapshots(before!, now))).toBeNull();

    await applySnapshotPairs(db, pairs, false);
    expect(await dumpCatalog(db)).toEqual(edited);
  });

  it('with onlyUnchanged keeps what the user changed after the step: the newer genre and touched time', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    const before = await snapshotTrack(db, 'a');
    await setTrack('a', { genre: 'Jazz', mood: 'Calm' });
    await db.execute("INSERT INTO tags (id, name) VALUES ('tag2', 'warm')");
    await db.execute("INSERT INTO track_tags (track_id, tag_id) VALUES ('a', 'tag2')");
    const [pair] = await diffSnapshotsNow(db, [before]);
    await touchAfterSnapshots(db, [pair]);
    expect(pair.after.track!.touched_at).toBe((await trackRow('a')).touched_at);
    expect(pair.after.track!.touched_at).not.toBe('2024-01-01 10:00:00');

    await setTrack('a', { genre: 'Blues', touched_at: '2099-01-01 00:00:00' });
    await applyTrackSnapshot(db, pair.before, pair.after, pair.change, { onlyUnchanged: true });
    const row = await trackRow('a');
    expect(row).toMatchObject({ genre: 'Blues', mood: null, touched_at: '2099-01-01 00:00:00' });
    expect(await tagsOf('a')).toEqual(['tag1']);
  });

  it('with onlyUnchanged leaves a child row the user changed since the step', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    const before = await snapshotTrack(db, 'a');
    await db.execute("UPDATE track_todos SET text = 'master' WHERE track_id = 'a'");
    await db.execute("INSERT INTO track_todos (id, track_id, text, sort_order) VALUES ('t9', 'a', 'upload', 1)");
    const [pair] = await diffSnapshotsNow(db, [before]);
    await db.execute("UPDATE track_todos SET done = 1 WHERE id = 'a-t'");
    await applyTrackSnapshot(db, pair.before, pair.after, pair.change, { onlyUnchanged: true });
    const todos = await db.select("SELECT id, text, done FROM track_todos WHERE track_id = 'a' ORDER BY id");
    expect(todos).toEqual([{ id: 'a-t', text: 'master', done: 1 }]);
  });

  it('leaves a track that no longer exists alone', async () => {
    await insertFullTrack(db, 'a', 'Rain');
    const before = await snapshotTrack(db, 'a');
    await setTrack('a', { genre: 'Jazz' });
    const [pair] = await diffSnapshotsNow(db, [before]);
    await db.execute("DELETE FROM tracks WHERE id = 'a'");
    await applyTrackSnapshot(db, pair.before, pair.after, pair.change);
    expect(await dumpCatalog(db).then((dump) => dump.tracks)).toEqual([]);
    expect(await dumpCatalog(db).then((dump) => dump.track_tags)).toEqual([]);
  });

  it('writes back the new location when a music folder moved after a relink step', async () => {
    await insertFullTrack(db, 'a', 'Song');
    const place = await ensurePlace(db, { path: '/Music', volumeUuid: null, volumeName: null, volumeRoot: '/' });
    await db.execute("UPDATE tracks SET folder_path = '/Music/A/Song' WHERE id = 'a'");
    await db.execute("UPDATE track_versions SET path = '/Music/A/Song/mix.wav' WHERE track_id = 'a'");
    const before = await snapshotTrack(db, 'a');
    const relinked = await applyRelinks(db, [
      {
        trackId: 'a',
        from: '/Music/A/Song',
        folderPath: '/Elsewhere/Song',
        projectFolder: null,
        projectFile: null,
        stemsFolder: null,
        rows: [{ id: 'a-v', path: '/Elsewhere/Song/mix.wav' }],
        drop: [],
        add: [],
      },
    ]);
    expect(relinked).toEqual(['a']);
    const [pair] = await diffSnapshotsNow(db, [before]);

    await repointPlace(db, place, '/media/me/Disk/Music', '/media/me/Disk');
    await rewriteTrackPaths(db, '/Music', '/media/me/Disk/Music');
    await applySnapshotPairs(db, [pair], true);
    expect(await trackRow('a')).toMatchObject({ folder_path: '/media/me/Disk/Music/A/Song', files_state: null });
    const [version] = await db.select("SELECT path FROM track_versions WHERE id = 'a-v'");
    expect(version.path).toBe('/media/me/Disk/Music/A/Song/mix.wav');
  });
});

describe('the fixture', () => {
  it('covers every table that refers to tracks', async () => {
    const children = (await childTablesOf(db, 'tracks')).map((child) => child.table);
    expect(children).toEqual(TRACK_CHILDREN);
    expect(await catalogTables(db)).toEqual(expect.arrayContaining(TRACK_CHILDREN));
  });
});

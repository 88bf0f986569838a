// Track rows: creating, copying, deleting and reading them against a real host.
import { describe, expect, it } from 'vitest';
import { todayIso } from './dates';
import { addChosenPlatforms } from '../catalog/platforms';
import { setTrackStatus } from './statuses';
import { countOf, useCatalogSuite } from '../testing/catalogFixture';
import {
  addTracksFromFolders,
  createTrack,
  deleteTrackRows,
  duplicateTrack,
  loadFieldValueLists,
  loadTrack,
} from './tracks';

const suite = useCatalogSuite();

describe('createTrack', () => {
  it('stores the fields, today as the default date, tags, versions and list rows', async () => {
    const { db } = suite;
    const [pond5] = await addChosenPlatforms(db, [{ name: 'Pond5', group: 'Stocks', code: 'P5' }], 'stocks');
    const id = await createTrack(db, {
      title: 'Rain',
      listId: 'stocks',
      tags: [' Piano ', 'PIANO', ''],
      versions: [
        { label: 'Main', duration: '3:12', file: 'rain.wav' },
        { label: '30 sec', duration: '', file: '' },
        { label: 'Loop', duration: '0:15', file: null },
      ],
    });
    expect(await loadTrack(db, id)).toMatchObject({
      title: 'Rain',
      catalogDate: todayIso(),
      year: Number(todayIso().slice(0, 4)),
      durations: '3:12, 0:15',
      datePrecision: null,
    });
    expect(await db.select('SELECT label, duration, file, sort_order FROM track_versions WHERE track_id = ? ORDER BY sort_order', [id])).toEqual([
      { label: 'Main', duration: '3:12', file: 'rain.wav', sort_order: 0 },
      { label: '30 sec', duration: null, file: null, sort_order: 1 },
      { label: 'Loop', duration: '0:15', file: null, sort_order: 2 },
    ]);
    expect(await db.select('SELECT t.name FROM track_tags tt JOIN tags t ON t.id = tt.tag_id WHERE tt.track_id = ?', [id])).toEqual([
      { name: 'piano' },
    ]);
    expect(await db.select('SELECT platform_id, status FROM track_platform_status WHERE track_id = ?', [id])).toEqual([
      { platform_id: pond5, status: 'not_marked' },
    ]);
    expect(await loadTrack(db, 'missing')).toBeNull();
  });

  it('puts a new working track at the end of its board stage, else the first', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO wip_stages (id, name, sort_order) VALUES ('idea', 'Idea', 0), ('mix', 'Mix', 1)");
    const a = await createTrack(db, { title: 'A', stage: 'in_progress', wipStageId: 'mix' });
    const b = await createTrack(db, { title: 'B', stage: 'in_progress', wipStageId: 'mix' });
    const c = await createTrack(db, { title: 'C', stage: 'in_progress', wipStageId: 'gone' });
    expect(await db.select('SELECT id, wip_stage_id, wip_sort FROM tracks ORDER BY rowid')).toEqual([
      { id: a, wip_stage_id: 'mix', wip_sort: 1 },
      { id: b, wip_stage_id: 'mix', wip_sort: 2 },
      { id: c, wip_stage_id: 'idea', wip_sort: 1 },
    ]);
  });

  it('a track whose later rows fail is taken out again, so a retry makes one track', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO wip_stages (id, name, sort_order) VALUES ('idea', 'Idea', 1)");
    await db.execute("CREATE TRIGGER no_place BEFORE UPDATE OF wip_sort ON tracks BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const fields = { title: 'Rain', stage: 'in_progress', wipStageId: 'idea', tags: ['piano'] } as const;
    await expect(createTrack(db, fields)).rejects.toThrow('disk is full');
    expect(await countOf(db, 'SELECT COUNT(*) FROM tracks')).toBe(0);
    expect(await countOf(db, 'SELECT COUNT(*) FROM track_tags')).toBe(0);
    await db.execute('DROP TRIGGER no_place');
    await createTrack(db, fields);
    expect(await db.select('SELECT title, wip_sort FROM tracks')).toEqual([{ title: 'Rain', wip_sort: 1 }]);
  });
});

describe('duplicateTrack', () => {
  it('copies names and descriptive fields, not files, codes, notes, statuses or checks', async () => {
    const { db } = suite;
    const [pond5] = await addChosenPlatforms(db, [{ name: 'Pond5', group: 'Stocks', code: 'P5' }], 'stocks');
    const source = await createTrack(db, { title: 'Rain', listId: 'stocks', isrc: 'US1', genre: 'Ambient', tags: ['piano'] });
    await db.execute("UPDATE tracks SET notes = 'n', description = 'd', musical_key = 'Am', folder_path = '/f' WHERE id = ?", [source]);
    await setTrackStatus(db, source, pond5, 'uploaded');
    await db.execute("INSERT INTO track_attributes VALUES (?, 'instruments', 'Cello'), (?, 'check-1', '1')", [source, source]);
    for (const [label, kind, order] of [
      ['Master', 'master', 0],
      ['Main', 'version', 1],
      ['60 sec', 'version', 2],
      ['Drums', 'stem', 3],
    ] as const) {
      await db.execute(
        "INSERT INTO track_versions (id, track_id, label, kind, sort_order, duration, file, path, size) VALUES (?, ?, ?, ?, ?, '1:00', 'x.wav', '/x.wav', 10)",
        [`${source}-${order}`, source, label, kind, order],
      );
    }
    const copy = (await duplicateTrack(db, source, new Set(['check-1'])))!;
    expect(copy).not.toBe(source);
    expect(await loadTrack(db, copy)).toMatchObject({
      title: 'Rain copy',
      genre: 'Ambient',
      musicalKey: 'Am',
      description: 'd',
      isrc: null,
      notes: null,
      folderPath: null,
      catalogNo: '2',
      catalogDate: todayIso(),
    });
    const versions = await db.select(
      'SELECT id, label, kind, sort_order, duration, file, path, size FROM track_versions WHERE track_id = ? ORDER BY sort_order',
      [copy],
    );
    expect(versions.map(({ id: _id, ...row }) => row)).toEqual(
      [
        ['Main', 1],
        ['60 sec', 2],
        ['Drums', 3],
      ].map(([label, order]) => ({ label, kind: 'version', sort_order: order, duration: null, file: null, path: null, size: null })),
    );
    expect(versions.every((row) => /^[0-9a-f]{32}$/.test(String(row.id)))).toBe(true);
    expect(await db.select('SELECT list_id, value FROM track_attributes WHERE track_id = ?', [copy])).toEqual([
      { list_id: 'instruments', value: 'Cello' },
    ]);
    expect(await countOf(db, 'SELECT COUNT(*) FROM track_tags WHERE track_id = ?', [copy])).toBe(1);
    expect(await db.select('SELECT status FROM track_platform_status WHERE track_id = ?', [copy])).toEqual([
      { status: 'not_marked' },
    ]);
    expect(await duplicateTrack(db, 'missing', new Set())).toBeNull();
  });

  it('places a working copy right after its source on the board', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO wip_stages (id, name, sort_order) VALUES ('idea', 'Idea', 0)");
    const first = await createTrack(db, { title: 'First', stage: 'in_progress' });
    const second = await createTrack(db, { title: 'Second', stage: 'in_progress' });
    const firstCopy = (await duplicateTrack(db, first, new Set()))!;
    const lastCopy = (await duplicateTrack(db, second, new Set()))!;
    const order = await db.select("SELECT id, catalog_no FROM tracks WHERE stage = 'in_progress' ORDER BY wip_sort");
    expect(order).toEqual([first, firstCopy, second, lastCopy].map((id) => ({ id, catalog_no: null })));
  });
});

describe('deleting tracks', () => {
  it('removes their rows in every table, release links by cascade', async () => {
    const { db } = suite;
    const [pond5] = await addChosenPlatforms(db, [{ name: 'Pond5', group: 'Stocks', code: 'P5' }], 'stocks');
    const gone = await createTrack(db, { title: 'Gone', listId: 'stocks', tags: ['x'], versions: [{ label: 'Main' }] });
    const kept = await createTrack(db, { title: 'Kept', listId: 'stocks', tags: ['x'] });
    await db.execute("INSERT INTO releases (id, title) VALUES ('r1', 'EP')");
    await db.execute("INSERT INTO release_tracks (release_id, track_id) VALUES ('r1', ?), ('r1', ?)", [gone, kept]);
    await db.execute("INSERT INTO track_todos (id, track_id, text, sort_order) VALUES ('t', ?, 'x', 1)", [gone]);
    await setTrackStatus(db, gone, pond5, 'uploaded');
    await deleteTrackRows(db, [gone]);
    for (const table of ['track_platform_status', 'track_tags', 'track_versions', 'track_todos', 'release_tracks']) {
      expect(await countOf(db, `SELECT COUNT(*) FROM ${table} WHERE track_id = ?`, [gone]), table).toBe(0);
    }
    expect(await countOf(db, 'SELECT COUNT(*) FROM release_tracks')).toBe(1);
    expect(await countOf(db, 'SELECT COUNT(*) FROM tracks')).toBe(1);
    await deleteTrackRows(db, []);
  });
});

describe('loadFieldValueLists', () => {
  it('splits, trims and deduplicates the values in use', async () => {
    const { db } = suite;
    await createTrack(db, { title: 'A', genre: 'Rock, Ambient', mood: 'Calm' });
    await createTrack(db, { title: 'B', genre: ' Ambient ,, Jazz', theme: '' });
    expect(await loadFieldValueLists(db)).toEqual({
      genre: ['Ambient', 'Jazz', 'Rock'],
      subgenre: [],
      mood: ['Calm'],
      theme: [],
    });
  });
});

describe('tracks from folders', () => {
  it('creates one track per folder in the given place and tells each id as it comes', async () => {
    const { db } = suite;
    const told: string[] = [];
    const ids = await addTracksFromFolders(
      db,
      [
        { title: 'Rain', folderPath: '/music/Rain', durations: '3:12', versions: [{ label: 'Main', duration: '3:12', file: 'Rain.wav' }] },
        { title: 'Storm', folderPath: '/music/Storm', durations: '', versions: [] },
      ],
      { listId: 'stocks', stage: 'catalog', catalogDate: '2021-02-03' },
      (id) => told.push(id),
    );
    expect(told).toEqual(ids);
    expect(await Promise.all(ids.map((id) => loadTrack(db, id)))).toMatchObject([
      { title: 'Rain', folderPath: '/music/Rain', durations: '3:12', catalogDate: '2021-02-03', catalogNo: '1' },
      { title: 'Storm', folderPath: '/music/Storm', durations: null, catalogDate: '2021-02-03', catalogNo: '2' },
    ]);
  });
});

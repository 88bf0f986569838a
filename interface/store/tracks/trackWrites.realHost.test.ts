// Track and status writes against a real host.
import { describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { nextCatalogNo, setCatalogNumber } from './catalogNo';
import { todayIso } from './dates';
import { addChosenPlatforms } from '../catalog/platforms';
import { markReadyNumbers, restoreTrackPlacement, setTrackStage, setTracksList } from './stageMoves';
import { loadStatusCells, restoreStatusCells, setStatusOnTracks, setTrackStatus } from './statuses';
import { LONG_AGO, recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { restoreTouchedAt } from './touched';
import {
  addTracksFromFolders,
  createTrack,
  deleteTrackRows,
  duplicateTrack,
  loadFieldValueLists,
  loadTrack,
  trackIdsOfList,
} from './tracks';

const suite = useCatalogSuite();

async function column(db: CatalogDb, id: string, name: string): Promise<unknown> {
  const rows = await db.select(`SELECT ${name} AS value FROM tracks WHERE id = ?`, [id]);
  return rows[0]?.value;
}

async function count(db: CatalogDb, query: string, values: string[] = []): Promise<number> {
  const [row] = await db.select(query, values);
  return Number(Object.values(row)[0]);
}

async function insertNumbered(db: CatalogDb, numbers: string[]): Promise<void> {
  for (const [at, number] of numbers.entries()) {
    await db.execute('INSERT INTO tracks (id, title, catalog_no) VALUES (?, ?, ?)', [`n${at}`, `Track ${at}`, number]);
  }
}

describe('catalogue numbers', () => {
  it.each([
    { numbers: [], next: '1' },
    { numbers: ['A-009', 'A-010'], next: 'A-011' },
    { numbers: ['A-011', 'A-010'], next: 'A-012' },
    { numbers: ['13', '12'], next: '14' },
    { numbers: ['demo'], next: '1' },
    { numbers: ['1', 'demo'], next: '2' },
    { numbers: ['TRK-099'], next: 'TRK-100' },
    { numbers: ['A7b'], next: 'A8b' },
    { numbers: ['5', '   '], next: '6' },
    { numbers: ['a-2', 'A-1'], next: 'A-3' },
    { numbers: ['99999999999999999999'], next: '100000000000000000000' },
  ])('after $numbers (oldest first) comes $next', async ({ numbers, next }) => {
    await insertNumbered(suite.db, numbers);
    expect(await nextCatalogNo(suite.db)).toBe(next);
  });

  it('numbers new catalogue tracks 1, 2 and leaves working tracks without one', async () => {
    const { db } = suite;
    const first = await createTrack(db, { title: 'One', catalogNo: '  ' });
    const second = await createTrack(db, { title: 'Two' });
    const working = await createTrack(db, { title: 'Idea', stage: 'in_progress', catalogNo: '77' });
    expect([await column(db, first, 'catalog_no'), await column(db, second, 'catalog_no')]).toEqual(['1', '2']);
    expect(await column(db, working, 'catalog_no')).toBeNull();
    expect(await setCatalogNumber(db, working, ' ')).toBe('3');
    expect(await setCatalogNumber(db, first, ' X-1 ')).toBe('X-1');
  });
});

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
    expect(await count(db, 'SELECT COUNT(*) FROM track_tags WHERE track_id = ?', [copy])).toBe(1);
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

describe('stage and list moves', () => {
  it.each([
    { what: 'a date still the day it was added moves to today', date: '2000-01-01', precision: null, after: 'today' },
    { what: 'a date the user set to another day stays', date: '2001-05-05', precision: null, after: '2001-05-05' },
    { what: 'a month-precise date stays', date: '2000-01-01', precision: 'month', after: '2000-01-01' },
    { what: 'no date stays none', date: null, precision: null, after: null },
  ])('marking ready: $what; working titles go and a number comes', async ({ date, precision, after }) => {
    const { db } = suite;
    const id = await createTrack(db, { title: 'Sketch', stage: 'in_progress' });
    await db.execute('UPDATE tracks SET added_at = ?, catalog_date = ?, catalog_date_precision = ?, year = NULL WHERE id = ?', [
      `${LONG_AGO.slice(0, 10)} 12:00:00`,
      date,
      precision,
      id,
    ]);
    await db.execute("INSERT INTO track_title_history (id, track_id, old_title) VALUES ('h1', ?, 'Demo')", [id]);
    const saved = (await markReadyNumbers(db, [id], 'catalog'))!;
    await setTrackStage(db, id, 'catalog');
    const expected = after === 'today' ? todayIso() : after;
    expect(await loadTrack(db, id)).toMatchObject({ stage: 'catalog', catalogNo: '1', catalogDate: expected });
    expect(await count(db, 'SELECT COUNT(*) FROM track_title_history WHERE track_id = ?', [id])).toBe(0);

    await restoreTrackPlacement(db, saved);
    expect(await loadTrack(db, id)).toMatchObject({ catalogNo: null, catalogDate: date, datePrecision: precision });
    expect(await db.select('SELECT id, old_title FROM track_title_history WHERE track_id = ?', [id])).toEqual([
      { id: 'h1', old_title: 'Demo' },
    ]);
  });

  it('keeps nothing for a move that changes neither list nor number', async () => {
    expect(await markReadyNumbers(suite.db, ['x'], 'in_progress')).toBeNull();
    expect(await markReadyNumbers(suite.db, [], 'in_progress', null)).toEqual([]);
  });

  it('stamps only the tracks whose list really changes', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('other', 'Other', 2)");
    const ids = [
      await createTrack(db, { title: 'A', listId: 'stocks' }),
      await createTrack(db, { title: 'B', listId: 'stocks' }),
      await createTrack(db, { title: 'C', listId: 'stocks' }),
    ];
    const stamped = async () =>
      (await db.select('SELECT touched_at FROM tracks ORDER BY rowid')).map((row) => row.touched_at !== LONG_AGO);
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await setTracksList(db, ids, 'stocks');
    expect(await stamped()).toEqual([false, false, false]);
    await setTracksList(db, ids, 'other');
    expect(await stamped()).toEqual([true, true, true]);
    expect(await trackIdsOfList(db, 'other')).toHaveLength(3);
  });

  it('counts tracks without a list into the list stocks', async () => {
    const { db } = suite;
    const loose = await createTrack(db, { title: 'Loose', listId: null });
    const listed = await createTrack(db, { title: 'Listed', listId: 'stocks' });
    expect((await trackIdsOfList(db, 'stocks')).sort()).toEqual([loose, listed].sort());
  });
});

describe('statuses', () => {
  it('stamps a cell change but not a repeat of the same status', async () => {
    const { db } = suite;
    const [pond5] = await addChosenPlatforms(db, [{ name: 'Pond5', group: 'Stocks', code: 'P5' }], null);
    const id = await createTrack(db, { title: 'Rain' });
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await setTrackStatus(db, id, pond5, 'uploaded');
    expect(await column(db, id, 'touched_at')).not.toBe(LONG_AGO);

    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await db.execute('UPDATE track_platform_status SET updated_at = ?', [LONG_AGO]);
    await setTrackStatus(db, id, pond5, 'uploaded');
    expect(await column(db, id, 'touched_at')).toBe(LONG_AGO);
    const [cell] = await db.select('SELECT status, updated_at FROM track_platform_status');
    expect(cell.status).toBe('uploaded');
    expect(cell.updated_at).not.toBe(LONG_AGO);
  });

  it('sets many tracks at once and undoes it with the saved times', async () => {
    const { db } = suite;
    const [pond5, bmi] = await addChosenPlatforms(
      db,
      [
        { name: 'Pond5', group: 'Stocks', code: 'P5' },
        { name: 'BMI', group: 'Societies', code: 'BMI' },
      ],
      null,
    );
    const a = await createTrack(db, { title: 'A' });
    const b = await createTrack(db, { title: 'B' });
    await setTrackStatus(db, a, pond5, 'pending');
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    const before = await loadStatusCells(db, [a, b], [pond5, bmi]);
    expect(before.map((cell) => [cell.trackId, cell.platformId, cell.status, cell.touchedAt])).toEqual([
      [a, pond5, 'pending', LONG_AGO],
      [a, bmi, 'not_marked', LONG_AGO],
      [b, pond5, 'not_marked', LONG_AGO],
      [b, bmi, 'not_marked', LONG_AGO],
    ]);
    await setStatusOnTracks(db, [a, b], pond5, 'uploaded');
    expect((await db.select('SELECT touched_at FROM tracks')).every((row) => row.touched_at !== LONG_AGO)).toBe(true);

    await restoreStatusCells(db, before);
    const after = await loadStatusCells(db, [a, b], [pond5, bmi]);
    expect(after).toEqual(before);

    // A cell saved without a time stamps its track when its status really changes back.
    await setTrackStatus(db, b, bmi, 'rejected');
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await restoreStatusCells(db, [
      { trackId: b, platformId: bmi, status: 'not_marked' },
      { trackId: a, platformId: bmi, status: 'not_marked' },
    ]);
    expect(await column(db, b, 'touched_at')).not.toBe(LONG_AGO);
    expect(await column(db, a, 'touched_at')).toBe(LONG_AGO);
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
      expect(await count(db, `SELECT COUNT(*) FROM ${table} WHERE track_id = ?`, [gone]), table).toBe(0);
    }
    expect(await count(db, 'SELECT COUNT(*) FROM release_tracks')).toBe(1);
    expect(await count(db, 'SELECT COUNT(*) FROM tracks')).toBe(1);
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

describe('restoreTouchedAt', () => {
  it('writes one statement per saved value and per 500 tracks', async () => {
    const { db } = suite;
    const ids = Array.from({ length: 1200 }, (_, n) => `t${n}`);
    for (const run of [ids.slice(0, 600), ids.slice(600)]) {
      await db.execute(`INSERT INTO tracks (id, title) VALUES ${run.map(() => "(?, 'T')").join(', ')}`, run);
    }
    const recorded = recordingDb(db);
    await restoreTouchedAt(
      recorded,
      ids.map((id, n) => ({ id, touchedAt: n < 1100 ? LONG_AGO : null })),
    );
    expect(recorded.statements).toHaveLength(4);
    const rows = await db.select('SELECT touched_at, COUNT(*) AS n FROM tracks GROUP BY touched_at ORDER BY touched_at');
    expect(rows).toEqual([
      { touched_at: null, n: 100 },
      { touched_at: LONG_AGO, n: 1100 },
    ]);
  });
});

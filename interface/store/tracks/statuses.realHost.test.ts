// Statuses against a real host.
import { describe, expect, it } from 'vitest';
import { addChosenPlatforms } from '../catalog/platforms';
import type { CatalogDb } from '../db/catalogDb';
import { cellBlocks, loadStatusCells, restoreStatusCells, setStatusOnTracks, setTrackStatus, TRACKS_PER_STATEMENT } from './statuses';
import { LONG_AGO, recordingDb, trackColumn, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';

const suite = useCatalogSuite();

/** A stock site and a society, chosen: their ids in that order. */
const addPond5AndBmi = (db: CatalogDb) =>
  addChosenPlatforms(
    db,
    [
      { name: 'Pond5', group: 'Stocks', code: 'P5' },
      { name: 'BMI', group: 'Societies', code: 'BMI' },
    ],
    null,
  );

describe('statuses', () => {
  it('stamps a cell change but not a repeat of the same status', async () => {
    const { db } = suite;
    const [pond5] = await addChosenPlatforms(db, [{ name: 'Pond5', group: 'Stocks', code: 'P5' }], null);
    const id = await createTrack(db, { title: 'Rain' });
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await setTrackStatus(db, id, pond5, 'uploaded');
    expect(await trackColumn(db, id, 'touched_at')).not.toBe(LONG_AGO);

    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await db.execute('UPDATE track_platform_status SET updated_at = ?', [LONG_AGO]);
    await setTrackStatus(db, id, pond5, 'uploaded');
    expect(await trackColumn(db, id, 'touched_at')).toBe(LONG_AGO);
    const [cell] = await db.select('SELECT status, updated_at FROM track_platform_status');
    expect(cell.status).toBe('uploaded');
    expect(cell.updated_at).not.toBe(LONG_AGO);
  });

  it('leaves no stamp when the status write fails', async () => {
    const { db } = suite;
    const [pond5] = await addChosenPlatforms(db, [{ name: 'Pond5', group: 'Stocks', code: 'P5' }], null);
    const id = await createTrack(db, { title: 'Rain' });
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await db.execute("CREATE TRIGGER no_status BEFORE INSERT ON track_platform_status BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    await expect(setTrackStatus(db, id, pond5, 'uploaded')).rejects.toMatch(/disk is full/);
    await db.execute('DROP TRIGGER no_status');
    expect(await trackColumn(db, id, 'touched_at')).toBe(LONG_AGO);
    expect(await db.select('SELECT * FROM track_platform_status')).toEqual([]);
    // The connection that failed holds no open transaction: the next write lands.
    await setTrackStatus(db, id, pond5, 'uploaded');
    expect(await trackColumn(db, id, 'touched_at')).not.toBe(LONG_AGO);
  });

  it('sets many tracks at once and undoes it with the saved times', async () => {
    const { db } = suite;
    const [pond5, bmi] = await addPond5AndBmi(db);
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
    await setStatusOnTracks(db, [a, b], [pond5], 'uploaded');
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
    expect(await trackColumn(db, b, 'touched_at')).not.toBe(LONG_AGO);
    expect(await trackColumn(db, a, 'touched_at')).toBe(LONG_AGO);
  });

  it('writes more tracks than one statement holds, with rows and without, in a few statements', async () => {
    const { db } = suite;
    const [pond5, bmi] = await addPond5AndBmi(db);
    const ids = Array.from({ length: TRACKS_PER_STATEMENT + 2 }, (_, n) => `t${String(n).padStart(5, '0')}`);
    await db.execute("INSERT INTO tracks (id, title, touched_at) SELECT value, 'T', ? FROM json_each(?)", [LONG_AGO, JSON.stringify(ids)]);
    const [first, named, last] = [ids[0], ids[1], ids.at(-1)!];
    // Already Live on both: not stamped. A row with a name keeps it. The last track, in the second statement, has a row on BMI.
    for (const platform of [pond5, bmi]) await setTrackStatus(db, first, platform, 'uploaded');
    await setTrackStatus(db, named, pond5, 'pending');
    await db.execute("UPDATE track_platform_status SET name_on_platform = 'Rain (P5)' WHERE track_id = ?", [named]);
    await setTrackStatus(db, last, bmi, 'rejected');
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);

    const recorded = recordingDb(db);
    await setStatusOnTracks(recorded, ids, [pond5, bmi], 'uploaded');
    expect(recorded.statements.length).toBeLessThanOrEqual(4);
    const rows = await db.select('SELECT id, track_id, status, name_on_platform FROM track_platform_status');
    expect(rows).toHaveLength(ids.length * 2);
    expect(rows.every((row) => row.status === 'uploaded')).toBe(true);
    expect(new Set(rows.map((row) => row.id)).size).toBe(rows.length);
    expect(rows.filter((row) => !/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(String(row.id)))).toEqual([]);
    expect(rows.filter((row) => row.name_on_platform !== null).map((row) => [row.track_id, row.name_on_platform])).toEqual([[named, 'Rain (P5)']]);
    const stamped = await db.select('SELECT id FROM tracks WHERE touched_at <> ? ORDER BY id', [LONG_AGO]);
    expect(stamped).toHaveLength(ids.length - 1);
    expect(stamped.some((row) => row.id === first)).toBe(false);

    // Not marked on cells without a row changes nothing there: only the tracks with another status get stamped.
    await db.execute('DELETE FROM track_platform_status WHERE track_id <> ?', [last]);
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
    await setStatusOnTracks(db, ids, [pond5, bmi], 'not_marked');
    expect(await db.select('SELECT id FROM tracks WHERE touched_at <> ?', [LONG_AGO])).toEqual([{ id: last }]);
  });

  it.each([
    {
      what: 'tracks with the same platforms share a block',
      cells: [['a', 'p'], ['a', 'q'], ['b', 'q'], ['b', 'p'], ['c', 'q'], ['a', 'p']],
      blocks: [
        { trackIds: ['a', 'b'], platformIds: ['p', 'q'] },
        { trackIds: ['c'], platformIds: ['q'] },
      ],
    },
    { what: 'no cells, no blocks', cells: [], blocks: [] },
  ])('cells as blocks: $what', ({ cells, blocks }) => {
    expect(cellBlocks(cells.map(([trackId, platformId]) => ({ trackId, platformId })))).toEqual(blocks);
  });
});

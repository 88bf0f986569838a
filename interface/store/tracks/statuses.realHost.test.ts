// Statuses against a real host.
import { describe, expect, it } from 'vitest';
import { addChosenPlatforms } from '../catalog/platforms';
import { loadStatusCells, restoreStatusCells, setStatusOnTracks, setTrackStatus } from './statuses';
import { LONG_AGO, trackColumn, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';

const suite = useCatalogSuite();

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
    expect(await trackColumn(db, b, 'touched_at')).not.toBe(LONG_AGO);
    expect(await trackColumn(db, a, 'touched_at')).toBe(LONG_AGO);
  });
});

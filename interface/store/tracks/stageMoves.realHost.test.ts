// Stage and list moves against a real host.
import { describe, expect, it } from 'vitest';
import { todayIso } from './dates';
import { markReadyNumbers, restoreTrackPlacement, setTracksList, setTrackStage } from './stageMoves';
import { countOf, LONG_AGO, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack, loadTrack, trackIdsOfList } from './tracks';

const suite = useCatalogSuite();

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
    expect(await countOf(db, 'SELECT COUNT(*) FROM track_title_history WHERE track_id = ?', [id])).toBe(0);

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

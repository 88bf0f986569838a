// Bulk checks against a real catalogue, a failing write included.
import { describe, expect, it } from 'vitest';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadCatalogTracks } from '../store/catalog/catalogTracks';
import { insertChunked } from '../store/db/insertChunked';
import { LONG_AGO, useCatalogSuite } from '../store/testing/catalogFixture';
import { applyBulkCheck, type BulkCheckHooks, type ChecksPatch } from './bulkCheck';

const suite = useCatalogSuite();
const CHECK = 'mastered';
const names = { checkIds: new Set([CHECK]), names: new Map<string, string>() };
const idOf = (n: number) => `track-${String(n).padStart(4, '0')}`;

/** 700 tracks touched long ago; every third one has the check done. */
async function catalogue(db: CatalogDb): Promise<void> {
  const ids = Array.from({ length: 700 }, (_, n) => idOf(n));
  await insertChunked(db, 'INSERT INTO tracks (id, title, touched_at) VALUES', '(?, ?, ?)', 3, ids.map((id) => [id, id, LONG_AGO]));
  const done = ids.filter((_, n) => n % 3 === 0);
  await insertChunked(db, 'INSERT INTO track_attributes (track_id, list_id, value) VALUES', "(?, ?, '1')", 2, done.map((id) => [id, CHECK]));
}

async function doneIds(db: CatalogDb): Promise<string[]> {
  const rows = await db.select('SELECT track_id FROM track_attributes WHERE list_id = ? ORDER BY track_id', [CHECK]);
  return rows.map((row) => String(row.track_id));
}

async function touchedCount(db: CatalogDb): Promise<number> {
  const [row] = await db.select('SELECT COUNT(*) AS n FROM tracks WHERE touched_at <> ?', [LONG_AGO]);
  return Number(row.n);
}

function recordingHooks() {
  const seen = { toasts: [] as string[], reloads: 0, patches: [] as ChecksPatch[], undo: null as null | (() => Promise<void>), redo: null as null | (() => Promise<void>), message: '' };
  const hooks: BulkCheckHooks = {
    reload: () => void (seen.reloads += 1),
    toast: (text) => void seen.toasts.push(text),
    checksPatched: (patch) => void seen.patches.push(patch),
    scheduleUndo: (message, undo, _kind, { redo }) => Object.assign(seen, { message, undo, redo }),
  };
  return { seen, hooks };
}

describe('a check on many tracks', () => {
  it('marks all done, stamps only those that changed, and undo puts both groups and times back', async () => {
    const { db } = suite;
    await catalogue(db);
    const before = await doneIds(db);
    const tracks = await loadCatalogTracks(db, names);
    const { seen, hooks } = recordingHooks();
    await applyBulkCheck(db, { tracks, checkId: CHECK, checkName: 'Mastered', done: true }, hooks);
    expect(await doneIds(db)).toHaveLength(700);
    expect(await touchedCount(db)).toBe(700 - before.length);
    expect(seen.message).toBe('Marked “Mastered” done on 700 tracks.');
    expect(seen.patches).toEqual([{ trackIds: tracks.map((track) => track.id), checkId: CHECK, done: true }]);

    await seen.undo!();
    expect(await doneIds(db)).toEqual(before);
    expect(await touchedCount(db)).toBe(0);
    await seen.redo!();
    expect(await doneIds(db)).toHaveLength(700);
  });

  it.each([
    {
      what: 'a track that lacked the check',
      blocked: idOf(451),
      toast: 'Couldn’t save that check. Nothing was changed.',
    },
    {
      what: 'a track that had the check, so it cannot be written back either',
      blocked: idOf(450),
      toast: 'Couldn’t save that check. Some tracks may have changed — check them before going on.',
    },
  ])('failing in the second chunk on $what says so and reloads', async ({ blocked, toast }) => {
    const { db } = suite;
    await catalogue(db);
    const before = await doneIds(db);
    const tracks = await loadCatalogTracks(db, names);
    await db.execute(
      `CREATE TRIGGER refuse_check BEFORE INSERT ON track_attributes WHEN NEW.track_id = '${blocked}' ` +
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
    );
    try {
      const { seen, hooks } = recordingHooks();
      await applyBulkCheck(db, { tracks, checkId: CHECK, checkName: null, done: true }, hooks);
      expect(seen.toasts).toEqual([toast]);
      expect(seen.reloads).toBe(1);
      expect(seen.undo).toBeNull();
      expect(await touchedCount(db)).toBe(0);
      const after = await doneIds(db);
      if (blocked === idOf(451)) expect(after).toEqual(before);
      else expect(after).not.toContain(blocked);
    } finally {
      await db.execute('DROP TRIGGER refuse_check');
    }
  });
});

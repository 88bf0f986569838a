// Status changes against a real catalogue: the writes, their undo steps, and
// failures part way that must leave every cell and touched time as before.
import { describe, expect, it } from 'vitest';
import type { StatusPatch } from '../window/windowCommands';
import { addChosenPlatforms } from '../store/catalog/platforms';
import type { CatalogDb } from '../store/db/catalogDb';
import { LONG_AGO, recordingDb, useCatalogSuite } from '../store/testing/catalogFixture';
import { loadStatusCells, setTrackStatus, TRACKS_PER_STATEMENT } from '../store/tracks/statuses';
import { createTrack } from '../store/tracks/tracks';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import { applyBulkStatus, quickToggleCell, setStatusOnSome, writePaintStroke, type StatusHooks } from './statusChanges';

const suite = useCatalogSuite();

interface Step {
  message: string;
  undo: () => Promise<void>;
  kind: UndoKind;
  options?: UndoOptions;
}

function recordingHooks(db: CatalogDb) {
  const seen = { toasts: [] as string[], reloads: 0, patches: [] as StatusPatch[], steps: [] as Step[] };
  const hooks: StatusHooks = {
    db,
    patchStatuses: (patch) => void seen.patches.push(patch),
    toast: (text) => void seen.toasts.push(text),
    reload: () => void (seen.reloads += 1),
    scheduleUndo: (message, undo, kind, options) => void seen.steps.push({ message, undo, kind, options }),
  };
  return { seen, hooks };
}

/** Three platforms and three tracks touched long ago; Pond5 is Review on the first track. */
async function catalogue(db: CatalogDb) {
  const platforms = await addChosenPlatforms(
    db,
    [
      { name: 'Pond5', group: 'Stocks', code: 'P5' },
      { name: 'Audiojungle', group: 'Stocks', code: 'AJ' },
      { name: 'BMI', group: 'Societies', code: 'BMI' },
    ],
    null,
  );
  const tracks = [await createTrack(db, { title: 'Rain' }), await createTrack(db, { title: 'Snow' }), await createTrack(db, { title: 'Hail' })];
  await setTrackStatus(db, tracks[0], platforms[0], 'pending');
  await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);
  return { platforms, tracks };
}

/** Makes every write of a status row that `when` holds for fail, inserts and updates alike; answers the undoing. */
async function refuseStatusWrites(db: CatalogDb, when: string): Promise<() => Promise<void>> {
  for (const [name, event] of [['refuse_update', 'UPDATE'], ['refuse_insert', 'INSERT']]) {
    await db.execute(`CREATE TRIGGER ${name} BEFORE ${event} ON track_platform_status WHEN ${when} BEGIN SELECT RAISE(ABORT, 'refused by the test'); END`);
  }
  return async () => {
    await db.execute('DROP TRIGGER refuse_update');
    await db.execute('DROP TRIGGER refuse_insert');
  };
}

async function touchedTimes(db: CatalogDb): Promise<string[]> {
  return (await db.select('SELECT touched_at FROM tracks ORDER BY id')).map((row) => String(row.touched_at));
}

describe('a plain click on a dot', () => {
  it('toggles a cell without a row to Live with a quiet step; undo puts the cell and the time back, redo sets it again', async () => {
    const { db } = suite;
    const { platforms, tracks } = await catalogue(db);
    const { seen, hooks } = recordingHooks(db);
    const target = { trackId: tracks[1], title: ' Snow ', platformId: platforms[1], platformName: 'Audiojungle' };
    expect(await quickToggleCell(hooks, target, undefined)).toBe(true);
    expect((await loadStatusCells(db, [tracks[1]], [platforms[1]]))[0].status).toBe('uploaded');
    expect(seen.patches).toEqual([{ trackIds: [tracks[1]], platformIds: [platforms[1]], status: 'uploaded' }]);
    expect(seen.steps.map((step) => [step.message, step.kind, step.options?.quiet])).toEqual([['Set Live on Audiojungle for “Snow”', 'routine', true]]);
    expect((await touchedTimes(db)).filter((time) => time === LONG_AGO)).toHaveLength(2);

    await seen.steps[0].undo();
    const [cell] = await loadStatusCells(db, [tracks[1]], [platforms[1]]);
    expect([cell.status, cell.touchedAt]).toEqual(['not_marked', LONG_AGO]);
    expect(seen.patches.at(-1)).toEqual({ trackIds: [tracks[1]], platformIds: [platforms[1]], status: 'not_marked' });

    await seen.steps[0].options!.redo!();
    expect((await loadStatusCells(db, [tracks[1]], [platforms[1]]))[0].status).toBe('uploaded');
  });

  it('a Live dot becomes To upload', async () => {
    const { db } = suite;
    const { platforms, tracks } = await catalogue(db);
    await setTrackStatus(db, tracks[2], platforms[2], 'uploaded');
    const { hooks } = recordingHooks(db);
    await quickToggleCell(hooks, { trackId: tracks[2], title: 'Hail', platformId: platforms[2], platformName: 'BMI' }, 'uploaded');
    expect((await loadStatusCells(db, [tracks[2]], [platforms[2]]))[0].status).toBe('not_uploaded');
  });
});

describe('a status from a menu', () => {
  it('on one track says where and pushes a quiet step; on several one destructive step that undoes them all', async () => {
    const { db } = suite;
    const { platforms, tracks } = await catalogue(db);
    const { seen, hooks } = recordingHooks(db);
    await setStatusOnSome(hooks, [{ id: tracks[0], title: 'Rain' }], { id: platforms[0], name: 'Pond5' }, 'rejected');
    expect(seen.toasts).toEqual(['Pond5: Reject.']);
    expect(seen.steps.map((step) => step.options?.quiet)).toEqual([true]);

    const before = await loadStatusCells(db, tracks, [platforms[0]]);
    await setStatusOnSome(hooks, tracks.map((id) => ({ id, title: '' })), { id: platforms[0], name: 'Pond5' }, 'uploaded');
    expect(seen.steps[1].message).toBe('Set Live on Pond5 for 3 tracks.');
    expect(seen.steps[1].kind).toBe('destructive');
    await seen.steps[1].undo();
    expect(await loadStatusCells(db, tracks, [platforms[0]])).toEqual(before);
    expect(seen.reloads).toBe(1);
  });
});

describe('a paint stroke written', () => {
  it('writes each cell, counts them in one step, and its undo restores the statuses and touched times', async () => {
    const { db } = suite;
    const { platforms, tracks } = await catalogue(db);
    const before = await loadStatusCells(db, tracks, platforms);
    const painted = before.filter((cell) => cell.status !== 'uploaded').slice(0, 7).map((cell) => ({ trackId: cell.trackId, platformId: cell.platformId, old: cell.status }));
    const { seen, hooks } = recordingHooks(db);
    expect(await writePaintStroke(hooks, painted, 'uploaded')).toBe(true);
    expect(seen.steps.map((step) => step.message)).toEqual(['Painted Live on 7 status cells.']);
    expect((await loadStatusCells(db, tracks, platforms)).filter((cell) => cell.status === 'uploaded')).toHaveLength(7);
    await seen.steps[0].undo();
    expect(await loadStatusCells(db, tracks, platforms)).toEqual(before);
    expect(await touchedTimes(db)).toEqual([LONG_AGO, LONG_AGO, LONG_AGO]);
  });

  it('writes nothing and pushes no step for an empty stroke', async () => {
    const { db } = suite;
    await catalogue(db);
    const { seen, hooks } = recordingHooks(db);
    expect(await writePaintStroke(hooks, [], 'uploaded')).toBe(false);
    expect(seen.steps).toEqual([]);
  });
});

describe('the bulk status on three platforms with the second failing', () => {
  it.each([
    {
      what: 'the cells are written back',
      refuse: "NEW.status = 'rejected'",
      toast: 'Couldn’t set those statuses. Nothing was changed.',
      unchanged: true,
    },
    {
      what: 'writing back fails too',
      refuse: '1',
      toast: 'Couldn’t save those statuses. Some statuses may have been saved — check them before going on.',
      unchanged: false,
    },
  ])('when $what, it says so, reloads and pushes no step', async ({ refuse, toast, unchanged }) => {
    const { db } = suite;
    const { platforms, tracks } = await catalogue(db);
    const before = await loadStatusCells(db, tracks, platforms);
    const allow = await refuseStatusWrites(db, `NEW.platform_id = '${platforms[1]}' AND ${refuse}`);
    try {
      const { seen, hooks } = recordingHooks(db);
      const named = platforms.map((id, n) => ({ id, name: `P${n}` }));
      expect(await applyBulkStatus(hooks, tracks, named, 'rejected')).toBe(false);
      expect(seen.toasts).toEqual([toast]);
      expect(seen.reloads).toBe(1);
      expect(seen.steps).toEqual([]);
      expect(seen.patches).toEqual([]);
      if (unchanged) {
        expect(await loadStatusCells(db, tracks, platforms)).toEqual(before);
        expect(await touchedTimes(db)).toEqual([LONG_AGO, LONG_AGO, LONG_AGO]);
      }
    } finally {
      await allow();
    }
  });

  it('sets every cell and names the platforms by number', async () => {
    const { db } = suite;
    const { platforms, tracks } = await catalogue(db);
    const { seen, hooks } = recordingHooks(db);
    await applyBulkStatus(hooks, tracks.slice(0, 1), platforms.map((id) => ({ id, name: id })), 'pending');
    expect(seen.steps[0].message).toBe('Set Review on 3 platforms for 1 track.');
    expect(seen.patches).toEqual([{ trackIds: tracks.slice(0, 1), platformIds: platforms, status: 'pending' }]);
  });
});

describe('a bulk status on more tracks than one statement holds', () => {
  /** The catalogue's three platforms and its tracks, then enough more for a second statement, the last one Live on BMI. */
  async function manyTracks(db: CatalogDb) {
    const { platforms, tracks } = await catalogue(db);
    const more = Array.from({ length: TRACKS_PER_STATEMENT }, (_, n) => `t${String(n).padStart(5, '0')}`);
    await db.execute("INSERT INTO tracks (id, title, touched_at) SELECT value, 'T', ? FROM json_each(?)", [LONG_AGO, JSON.stringify(more)]);
    const last = more.at(-1)!;
    await setTrackStatus(db, last, platforms[2], 'uploaded');
    await db.execute('UPDATE tracks SET touched_at = ? WHERE id = ?', [LONG_AGO, last]);
    return { platforms, trackIds: [...tracks, ...more], last };
  }

  const allCells = (db: CatalogDb) => db.select('SELECT t.id, p.id AS platform, COALESCE(s.status, ?) AS status, t.touched_at FROM tracks t CROSS JOIN platforms p LEFT JOIN track_platform_status s ON s.track_id = t.id AND s.platform_id = p.id ORDER BY t.id, p.id', ['not_marked']);

  it('a failure in the last statement puts back every cell, with rows and without, and every touched time', async () => {
    const { db } = suite;
    const { platforms, trackIds, last } = await manyTracks(db);
    const before = await allCells(db);
    const allow = await refuseStatusWrites(db, `NEW.track_id = '${last}' AND NEW.status = 'rejected'`);
    try {
      const { seen, hooks } = recordingHooks(db);
      const named = platforms.map((id, n) => ({ id, name: `P${n}` }));
      expect(await applyBulkStatus(hooks, trackIds, named, 'rejected')).toBe(false);
      expect(seen.toasts).toEqual(['Couldn’t set those statuses. Nothing was changed.']);
      expect(seen.steps).toEqual([]);
    } finally {
      await allow();
    }
    expect(await allCells(db)).toEqual(before);
  });

  it('writes in a few statements, and one undo puts every cell and time back', async () => {
    const { db } = suite;
    const { platforms, trackIds } = await manyTracks(db);
    const before = await allCells(db);
    const recorded = recordingDb(db);
    const { seen, hooks } = recordingHooks(recorded);
    const named = platforms.map((id, n) => ({ id, name: `P${n}` }));
    expect(await applyBulkStatus(hooks, trackIds, named, 'pending')).toBe(true);
    // Two reads, then a stamp and a write per statement's worth of tracks: not one per cell.
    expect(recorded.statements.length).toBeLessThanOrEqual(6);
    expect(Number((await db.select("SELECT COUNT(*) AS n FROM track_platform_status WHERE status = 'pending'"))[0].n)).toBe(trackIds.length * platforms.length);
    expect(seen.steps).toHaveLength(1);
    await seen.steps[0].undo();
    expect(await allCells(db)).toEqual(before);
    expect(seen.reloads).toBe(1);
  });
});

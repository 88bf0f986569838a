// The main window's track and list operations against a real catalogue:
// what they write, what their undo steps bring back, and failures part way.
import { beforeEach, describe, expect, it } from 'vitest';
import type { ConfirmRequest } from '../kit/ConfirmProvider';
import { rowCount, useCatalogSuite } from '../store/testing/catalogFixture';
import { dumpCatalog, insertFullTrack } from '../store/testing/snapshotsFixture';
import { trackIdsOfList } from '../store/tracks/tracks';
import type { UndoOptions } from '../store/undo/undoCommands';
import { deleteListWithTracks, deleteTracksWithUndo, duplicateTracks, moveTracksToList, type TrackOperationsWindow } from './trackOperations';

const suite = useCatalogSuite();

interface Step {
  message: string;
  kind: string;
  undo(): Promise<void>;
  redo?(): Promise<void>;
}

function testWindow(answer = true) {
  const record = { flashes: [] as string[], steps: [] as Step[], questions: [] as ConfirmRequest[], reloads: 0, selected: null as string | null, renamed: [] as string[], forgotten: [] as string[] };
  const window: TrackOperationsWindow = {
    db: suite.db,
    confirm: async (request) => {
      record.questions.push(request);
      return answer;
    },
    flash: (message) => record.flashes.push(message),
    scheduleUndo: (message, undo, kind, options?: UndoOptions) => record.steps.push({ message, kind, undo, redo: options?.redo }),
    reload: async () => {
      record.reloads += 1;
    },
    clearViewSelection: () => {},
    selectedTrackId: () => record.selected,
    setSelectedTrack: (id) => {
      record.selected = id;
    },
    startRename: (id) => record.renamed.push(id),
    forgetInPlayer: (ids) => record.forgotten.push(...ids),
    trackTitle: (id) => ({ a: 'Rain', b: 'Storm' })[id] ?? '',
    listName: (id) => (id === 'beats' ? 'Beats' : null),
  };
  return { window, record };
}

beforeEach(async () => {
  await insertFullTrack(suite.db, 'a', 'Rain');
  await insertFullTrack(suite.db, 'b', 'Storm');
});

describe('deleting tracks', () => {
  it('asks, deletes every row of the tracks, and undo then redo bring them back and take them again', async () => {
    const { db } = suite;
    const before = await dumpCatalog(db);
    const { window, record } = testWindow();
    record.selected = 'b';
    await deleteTracksWithUndo(window, ['a', 'b']);
    expect(record.questions.map((q) => [q.title, q.confirmLabel])).toEqual([['Delete 2 tracks', 'Delete 2']]);
    expect(record.selected).toBeNull();
    expect(record.forgotten).toEqual(['a', 'b']);
    for (const table of ['tracks', 'track_platform_status', 'track_versions', 'release_tracks', 'track_feedback']) expect(await rowCount(db, table)).toBe(0);
    expect(record.steps.map((step) => [step.message, step.kind])).toEqual([['Deleted 2 tracks', 'destructive']]);
    await record.steps[0].undo();
    expect(await dumpCatalog(db)).toEqual(before);
    await record.steps[0].redo!();
    expect(await rowCount(db, 'tracks')).toBe(0);
  });

  it('names one track in its question and does nothing when it is cancelled', async () => {
    const { window, record } = testWindow(false);
    await deleteTracksWithUndo(window, ['a']);
    expect(record.questions[0].title).toBe('Delete “Rain”');
    expect(record.questions[0].message).toBe('This track and everything on it goes. You can undo it right after.');
    expect(await rowCount(suite.db, 'tracks')).toBe(2);
    expect(record.steps).toEqual([]);
  });

  it('puts back what a delete stopped part way had removed, and pushes nothing', async () => {
    const { db } = suite;
    const before = await dumpCatalog(db);
    await db.execute("CREATE TRIGGER keep_tracks BEFORE DELETE ON tracks BEGIN SELECT RAISE(ABORT, 'the catalog is read-only'); END");
    try {
      const { window, record } = testWindow();
      await deleteTracksWithUndo(window, ['a', 'b']);
      expect(record.flashes).toEqual([expect.stringMatching(/^Couldn’t delete: .*read-only/)]);
      expect(record.steps).toEqual([]);
      expect(record.forgotten).toEqual([]);
    } finally {
      await db.execute('DROP TRIGGER keep_tracks');
    }
    expect(await dumpCatalog(db)).toEqual(before);
  });
});

describe('duplicating tracks', () => {
  it('copies without checks, selects a single copy for renaming, and undo and redo take it away and back', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO track_attributes (track_id, list_id, value) VALUES ('a', 'chk-mastered', '1')");
    suite.storage.setItem('pq.trackChecks', JSON.stringify([{ id: 'chk-mastered', name: 'Mastered', enabled: true, order: 0 }]));
    const { window, record } = testWindow();
    await duplicateTracks(window, ['a']);
    const [copy] = (await db.select("SELECT id, title, isrc, folder_path FROM tracks WHERE id NOT IN ('a', 'b')")) as Array<Record<string, unknown>>;
    expect(copy).toMatchObject({ title: 'Rain copy', isrc: null, folder_path: null });
    const id = String(copy.id);
    expect(await db.select('SELECT list_id, value FROM track_attributes WHERE track_id = ? ORDER BY list_id', [id])).toEqual([{ list_id: 'mood', value: 'dark' }]);
    expect(await db.select('SELECT file, path FROM track_versions WHERE track_id = ?', [id])).toEqual([{ file: null, path: null }]);
    expect([record.selected, record.renamed]).toEqual([id, [id]]);
    expect(record.steps.map((step) => [step.message, step.kind])).toEqual([['Duplicated the track', 'routine']]);
    await record.steps[0].undo();
    expect(record.selected).toBeNull();
    expect(await rowCount(db, 'tracks')).toBe(2);
    await record.steps[0].redo!();
    expect(await db.select('SELECT title FROM tracks WHERE id = ?', [id])).toEqual([{ title: 'Rain copy' }]);
  });

  it('counts several copies and renames none', async () => {
    const { window, record } = testWindow();
    await duplicateTracks(window, ['a', 'b']);
    expect(await rowCount(suite.db, 'tracks')).toBe(4);
    expect([record.steps[0].message, record.renamed]).toEqual(['Duplicated 2 tracks', []]);
  });
});

describe('moving tracks to a list', () => {
  it('moves them with one destructive step whose undo puts each back', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('beats', 'Beats', 2)");
    const { window, record } = testWindow();
    await moveTracksToList(window, ['a', 'b'], 'beats');
    expect(await db.select("SELECT COUNT(*) AS n FROM tracks WHERE list_id = 'beats'")).toEqual([{ n: 2 }]);
    expect(record.steps.map((step) => [step.message, step.kind])).toEqual([['Moved 2 tracks to Beats', 'destructive']]);
    await record.steps[0].undo();
    expect(await db.select("SELECT COUNT(*) AS n FROM tracks WHERE list_id = 'stocks'")).toEqual([{ n: 2 }]);
  });
});

describe('deleting a list', () => {
  it('takes the unfiled tracks with "stocks", and undo brings list, tracks and links back', async () => {
    const { db } = suite;
    await db.execute("INSERT INTO tracks (id, title, list_id) VALUES ('loose', 'Loose', NULL)");
    const before = await dumpCatalog(db);
    const trackIds = await trackIdsOfList(db, 'stocks');
    expect(trackIds.sort()).toEqual(['a', 'b', 'loose']);
    const { window, record } = testWindow();
    let left = false;
    await deleteListWithTracks(window, { listId: 'stocks', name: 'Audio stocks', trackIds, leaveList: () => (left = true) });
    expect(left).toBe(true);
    expect([await rowCount(db, 'tracks'), await rowCount(db, 'lists'), await rowCount(db, 'list_platforms')]).toEqual([0, 0, 0]);
    expect(record.steps.map((step) => step.message)).toEqual(['Deleted list "Audio stocks" and its 3 tracks']);
    await record.steps[0].undo();
    expect(await dumpCatalog(db)).toEqual(before);
  });

  it('puts the list back whole when its deletion fails part way', async () => {
    const { db } = suite;
    const before = await dumpCatalog(db);
    await db.execute("CREATE TRIGGER keep_lists BEFORE DELETE ON lists BEGIN SELECT RAISE(ABORT, 'the catalog is read-only'); END");
    try {
      const { window, record } = testWindow();
      await deleteListWithTracks(window, { listId: 'stocks', name: 'Audio stocks', trackIds: ['a', 'b'], leaveList: () => {} });
      expect(record.flashes).toEqual([expect.stringMatching(/^Couldn’t delete that list: .*read-only/)]);
      expect(record.steps).toEqual([]);
    } finally {
      await db.execute('DROP TRIGGER keep_lists');
    }
    expect(await dumpCatalog(db)).toEqual(before);
  });
});

// The undo commands over the write queue and track snapshots, against a real catalogue.
import { beforeEach, describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { applySnapshotPairs, diffSnapshotsNow, snapshotTrack } from './snapshotsTrack';
import { useCatalogSuite } from '../testing/catalogFixture';
import { createUndoCommands } from './undoCommands';
import { UndoStack } from './undoStack';
import { createWriteQueue } from './writeQueue';

const suite = useCatalogSuite();
let db: CatalogDb;

beforeEach(async () => {
  db = suite.db;
  await db.execute("INSERT INTO tracks (id, title, genre) VALUES ('t', 'Rain', 'G0')");
});

async function genre(): Promise<string> {
  const [row] = await db.select<{ genre: string }>("SELECT genre FROM tracks WHERE id = 't'");
  return row.genre;
}

describe('undo and redo of catalogue edits', () => {
  it('across 101 edits: the newest 100 are undone in turn, then redone', async () => {
    const flashed: string[] = [];
    const stack = new UndoStack();
    const commands = createUndoCommands({
      stack,
      queue: createWriteQueue(),
      showToast: () => {},
      hideToast: () => {},
      flash: (message) => flashed.push(message),
      recordUsage: () => {},
      appStepped: () => {},
    });
    for (let n = 1; n <= 101; n += 1) {
      const before = await snapshotTrack(db, 't');
      await db.execute("UPDATE tracks SET genre = ? WHERE id = 't'", [`G${n}`]);
      const pairs = await diffSnapshotsNow(db, [before]);
      commands.scheduleUndo(`Genre ${n}`, () => applySnapshotPairs(db, pairs, true), 'routine', {
        redo: () => applySnapshotPairs(db, pairs, false),
      });
    }

    await commands.undo();
    expect(await genre()).toBe('G100');
    for (let n = 0; n < 100; n += 1) await commands.undo();
    expect(await genre()).toBe('G1');
    expect(flashed[0]).toBe('Undone: Genre 101.');
    expect(flashed.at(-2)).toBe('Undone: Genre 2.');
    expect(flashed.at(-1)).toBe('Nothing to undo.');

    for (let n = 0; n < 100; n += 1) await commands.redo();
    expect(await genre()).toBe('G101');
    await commands.redo();
    expect(flashed.at(-1)).toBe('Nothing to redo.');
    expect(stack.past).toHaveLength(100);
  });
});

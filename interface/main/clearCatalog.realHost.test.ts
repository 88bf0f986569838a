// Clearing the catalogue against a real host: a backup first, nothing
// cleared without a folded journal, and a reset stopped part way told as such.
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { listBackups } from '../backups/backupCommands';
import type { BackupEntry } from '../backups/copies';
import { rowCount, useCatalogSuite } from '../store/testing/catalogFixture';
import { insertFullTrack } from '../store/testing/snapshotsFixture';
import { clearCatalog, type ClearCatalogWindow } from './clearCatalog';

const suite = useCatalogSuite();

function testWindow() {
  const record = { flashes: [] as string[], setup: 0, fresh: 0, closed: 0 };
  const window: ClearCatalogWindow = {
    db: suite.db,
    flash: (message) => record.flashes.push(message),
    reload: async () => {},
    closeDialog: () => (record.closed += 1),
    showFreshLibrary: () => (record.fresh += 1),
    openSetup: () => (record.setup += 1),
  };
  return { window, record };
}

const backupNames = async () => new Set((await listBackups<BackupEntry[]>()).map((entry) => entry.name));

/** Copies are named by the second: the next one starts a new name. */
const nextSecond = () => new Promise((resolve) => setTimeout(resolve, 1010 - (Date.now() % 1000)));

async function newBackups(before: ReadonlySet<string>): Promise<string[]> {
  return [...(await backupNames())].filter((name) => !before.has(name));
}

describe('clearing the catalogue', () => {
  it.each([
    ['tracks', 'Tracks cleared — your platforms, lists and fields are untouched.', 1, 0],
    ['all', 'Reset to a fresh install. A backup was saved first.', 1, 1],
  ] as const)('%s: takes a backup first, then clears and says so', async (scope, message, lists, setup) => {
    await insertFullTrack(suite.db, 'a', 'Rain');
    await suite.db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('beats', 'Beats', 2)");
    const backups = await backupNames();
    await nextSecond();
    const { window, record } = testWindow();
    expect(await clearCatalog(window, scope)).toBe(true);
    expect(await newBackups(backups)).toHaveLength(1);
    expect(await rowCount(suite.db, 'tracks')).toBe(0);
    expect(await rowCount(suite.db, 'lists')).toBe(scope === 'tracks' ? 2 : lists);
    // Everything gone, the starting stages come back.
    expect(await rowCount(suite.db, 'wip_stages')).toBeGreaterThan(scope === 'all' ? 0 : -1);
    expect([record.flashes, record.closed, record.fresh, record.setup]).toEqual([[message], 1, 1, setup]);
  });

  it('clears nothing while another program holds the journal', async () => {
    await insertFullTrack(suite.db, 'a', 'Rain');
    const reader = spawn('sqlite3', [join(suite.host.configDir, 'pemdro-tracks.db')], { stdio: ['pipe', 'pipe', 'inherit'] });
    reader.stdin.write('BEGIN; SELECT count(*) FROM tracks;\n');
    await new Promise((resolve) => reader.stdout.once('data', resolve));
    await suite.db.execute("UPDATE tracks SET title = 'Rain 2' WHERE id = 'a'");
    const backups = await backupNames();
    await nextSecond();
    try {
      const { window, record } = testWindow();
      expect(await clearCatalog(window, 'all')).toBe(false);
      expect(record.flashes).toEqual([
        'Nothing was cleared — the catalog was mid-write, so its journal could not be folded in. Try again in a moment.',
      ]);
    } finally {
      reader.stdin.end('COMMIT;\n');
      await new Promise((resolve) => reader.once('exit', resolve));
    }
    expect(await newBackups(backups)).toEqual([]);
    expect(await rowCount(suite.db, 'tracks')).toBe(1);
  });

  it('names the backup when the reset stops part way, never the success line', async () => {
    await insertFullTrack(suite.db, 'a', 'Rain');
    await suite.db.execute("CREATE TRIGGER keep_tags BEFORE DELETE ON tags BEGIN SELECT RAISE(ABORT, 'the catalog is read-only'); END");
    try {
      const { window, record } = testWindow();
      const before = await backupNames();
      await nextSecond();
      expect(await clearCatalog(window, 'tracks')).toBe(false);
      const [made] = await newBackups(before);
      expect(record.flashes).toEqual([`Clearing stopped part way — the catalog is read-only. What was there is in the backup ${made}.`]);
    } finally {
      await suite.db.execute('DROP TRIGGER keep_tags');
    }
  });
});

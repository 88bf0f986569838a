// The connection handle against a real host: one load per page, the launch
// housekeeping, the journal checkpoint, the preference mirror and the bulk insert.
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { closeCatalogDb, launchHousekeeping, openCatalogDb, type CatalogDb } from './catalogDb';
import { checkpointState, checkpointWal } from './checkpoint';
import { insertChunked, maxBoundValues } from './insertChunked';
import { setSyncedPref, syncPrefsFromDb, SYNCED_PREF_KEYS } from './syncedPrefs';
import { recordingDb, useCatalogSuite } from '../testing/catalogFixture';

const suite = useCatalogSuite();

async function appState(db: CatalogDb): Promise<Record<string, string>> {
  const rows = await db.select('SELECT key, value FROM app_state');
  return Object.fromEntries(rows.map((row) => [String(row.key), String(row.value)]));
}

async function pageCounts(db: CatalogDb): Promise<{ pages: number; free: number }> {
  const [pages] = await db.select('PRAGMA page_count');
  const [free] = await db.select('PRAGMA freelist_count');
  return { pages: Number(Object.values(pages)[0]), free: Number(Object.values(free)[0]) };
}

describe('opening the catalogue', () => {
  it('shares one open request per page and answers the same handle', async () => {
    const first = openCatalogDb();
    expect(openCatalogDb()).toBe(first);
    expect(await first).toBe(suite.db);
  });

  it('loads afresh after closing, without asking the host for the close it refuses to windows', async () => {
    const before = openCatalogDb();
    const { db } = suite;
    await db.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Kept open')");
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    try {
      await expect(closeCatalogDb()).resolves.toBeUndefined();
      expect(warn).not.toHaveBeenCalled();
    } finally {
      warn.mockRestore();
    }
    // The host's connections stayed open: the old handle still answers.
    await expect(db.select('SELECT title FROM tracks')).resolves.toEqual([{ title: 'Kept open' }]);
    const after = openCatalogDb();
    expect(after).not.toBe(before);
    const reopened = await after;
    await expect(reopened.select('SELECT COUNT(*) AS n FROM tracks')).resolves.toEqual([{ n: 1 }]);
    // Closing twice, or before any open, is nothing.
    await closeCatalogDb();
    await expect(closeCatalogDb()).resolves.toBeUndefined();
  });

  it('compacts a file whose pages are mostly free, and leaves a tidy one alone', async () => {
    const { db } = suite;
    await db.execute('CREATE TABLE IF NOT EXISTS ballast (data BLOB)');
    await db.execute('INSERT INTO ballast SELECT randomblob(3500) FROM generate_series(1, 3000)').catch(async () => {
      // Without the series extension: a recursive count does the same.
      await db.execute(
        'WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO ballast SELECT randomblob(3500) FROM n',
      );
    });
    const tidy = recordingDb(db);
    await launchHousekeeping(tidy);
    expect(tidy.statements).not.toContain('VACUUM');

    await db.execute('DELETE FROM ballast');
    const bloated = await pageCounts(db);
    expect(bloated.pages).toBeGreaterThan(2000);
    expect(bloated.free / bloated.pages).toBeGreaterThan(0.5);
    const housekeeping = recordingDb(db);
    await launchHousekeeping(housekeeping);
    expect(housekeeping.statements).toEqual([
      'PRAGMA wal_checkpoint(TRUNCATE)',
      'PRAGMA page_count',
      'PRAGMA freelist_count',
      'VACUUM',
    ]);
    expect((await pageCounts(db)).pages).toBeLessThan(bloated.pages / 2);
    await db.execute('DROP TABLE ballast');
  });
});

describe('checkpointWal', () => {
  it('answers true without a handle', async () => {
    expect(await checkpointWal(null)).toBe(true);
  });

  it('folds the journal in and says "merged"', async () => {
    await suite.db.execute("INSERT INTO app_state (key, value) VALUES ('probe', 'x')");
    expect(await checkpointWal(suite.db)).toBe(true);
    expect(checkpointState()).toBe('merged');
  });

  it('answers false after a second try when another connection holds the journal', async () => {
    await suite.db.execute("INSERT INTO app_state (key, value) VALUES ('probe', 'x')");
    // Another program reading the file keeps its snapshot open.
    const reader = spawn('sqlite3', [join(suite.host.configDir, 'pemdro-tracks.db')], { stdio: ['pipe', 'pipe', 'inherit'] });
    reader.stdin.write('BEGIN; SELECT count(*) FROM app_state;\n');
    await new Promise((resolve) => reader.stdout.once('data', resolve));
    await suite.db.execute("UPDATE app_state SET value = 'y' WHERE key = 'probe'");
    try {
      const started = performance.now();
      expect(await checkpointWal(suite.db)).toBe(false);
      expect(performance.now() - started).toBeGreaterThanOrEqual(140);
      expect(checkpointState()).toBe('refused');
    } finally {
      reader.stdin.end('COMMIT;\n');
      await new Promise((resolve) => reader.once('exit', resolve));
    }
    expect(await checkpointWal(suite.db)).toBe(true);
  });
});

describe('the preference mirror', () => {
  it.each([
    {
      what: 'the table wins over the window',
      table: { 'pq.vocabLists': '["table"]' },
      window: { 'pq.vocabLists': '["window"]' },
      windowAfter: { 'pq.vocabLists': '["table"]' },
      tableAfter: { 'pq.vocabLists': '["table"]' },
    },
    {
      what: 'a value only the window holds is copied up',
      table: {},
      window: { 'pq.vocabLists': '["window"]', 'pq.zoom': '1.2' },
      windowAfter: { 'pq.vocabLists': '["window"]', 'pq.zoom': '1.2' },
      tableAfter: { 'pq.vocabLists': '["window"]' },
    },
    {
      what: 'a seeding marker the table lacks is removed from the window',
      table: {},
      window: { 'pq.wipSeeded': '1' },
      windowAfter: {},
      tableAfter: {},
    },
    {
      what: 'a seeding marker the table holds is kept',
      table: { 'pq.wipSeeded': '1' },
      window: {},
      windowAfter: { 'pq.wipSeeded': '1' },
      tableAfter: { 'pq.wipSeeded': '1' },
    },
  ])('$what', async ({ table, window, windowAfter, tableAfter }) => {
    const { db, storage } = suite;
    for (const [key, value] of Object.entries(table)) {
      await db.execute('INSERT INTO app_state (key, value) VALUES (?, ?)', [key, value]);
    }
    for (const [key, value] of Object.entries(window)) storage.setItem(key, value);
    await syncPrefsFromDb(db);
    const stored = Object.fromEntries(
      Array.from({ length: storage.length }, (_, at) => storage.key(at)!).map((key) => [key, storage.getItem(key)]),
    );
    expect(stored).toEqual(windowAfter);
    expect(await appState(db)).toEqual(tableAfter);
  });

  it('writes a changed preference to the window and the table', async () => {
    const { db, storage } = suite;
    await syncPrefsFromDb(db);
    expect(setSyncedPref('pq.wipUntouched', '4')).toBe(true);
    expect(storage.getItem('pq.wipUntouched')).toBe('4');
    await expect.poll(() => appState(db)).toEqual({ 'pq.wipUntouched': '4' });
    setSyncedPref('pq.wipUntouched', 'off');
    await expect.poll(() => appState(db)).toEqual({ 'pq.wipUntouched': 'off' });
  });

  it('mirrors exactly the twelve catalogue-bound keys', () => {
    expect(SYNCED_PREF_KEYS).toHaveLength(12);
    expect(SYNCED_PREF_KEYS).not.toContain('pq.lang');
  });
});

describe('insertChunked', () => {
  it.each([
    { rows: 0, perRow: 3, statements: 0 },
    { rows: 1, perRow: 3, statements: 1 },
    { rows: 10000, perRow: 3, statements: 1 },
    { rows: 10001, perRow: 3, statements: 2 },
    { rows: 25000, perRow: 3, statements: 3 },
  ])('$rows rows of $perRow values take $statements statements', async ({ rows, perRow, statements }) => {
    const db = recordingDb(suite.db);
    await db.execute('CREATE TABLE IF NOT EXISTS bulk (a, b, c)');
    await db.execute('DELETE FROM bulk');
    db.statements.length = 0;
    const values = Array.from({ length: rows }, (_, at) => [at, `row ${at}`, null]);
    await insertChunked(db, 'INSERT INTO bulk (a, b, c) VALUES', '(?, ?, ?)', perRow, values);
    expect(db.statements).toHaveLength(statements);
    const [count] = await suite.db.select('SELECT COUNT(*) AS n, MAX(a) AS top FROM bulk');
    expect(count).toEqual({ n: rows, top: rows === 0 ? null : rows - 1 });
    expect(maxBoundValues).toBe(30000);
    await suite.db.execute('DROP TABLE bulk');
  });
});

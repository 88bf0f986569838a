// The database bridge as a page reaches it: through the real host in browser
// mode, with its own catalogue file in a temporary home.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { callCommand } from '../../shell/host';
import { startRealHost, type RealHost } from '../../testing/realHost';

const DB = 'sqlite:pemdro-tracks.db';

let host: RealHost;

beforeAll(async () => {
  host = await startRealHost();
});

afterAll(async () => {
  await host?.stop();
});

const select = <T>(query: string, values: unknown[] = []) =>
  callCommand<T[]>('plugin:sql|select', { db: DB, query, values });
const execute = (query: string, values: unknown[] = []) =>
  callCommand<{ rowsAffected: number; lastInsertId: number }>('plugin:sql|execute', { db: DB, query, values });

describe('database bridge from the page', () => {
  it('loads the catalogue, creating and migrating the file in the configuration folder', async () => {
    await expect(callCommand('plugin:sql|load', { db: DB })).resolves.toBe(DB);
    expect(existsSync(join(host.configDir, 'pemdro-tracks.db'))).toBe(true);
    await expect(select('SELECT max(version) AS level FROM _migrations')).resolves.toEqual([{ level: 29 }]);
    await expect(select('SELECT id, name, sort_order FROM lists')).resolves.toEqual([
      { id: 'stocks', name: 'Audio stocks', sort_order: 1 },
    ]);
  });

  it('binds values in order and answers rows keyed by column name', async () => {
    const title = "Rain'); DROP TABLE tracks; --";
    await expect(execute('INSERT INTO tracks (id, title, year) VALUES (?, ?, ?)', ['t1', title, 2019])).resolves.toEqual({
      rowsAffected: 1,
      lastInsertId: 1,
    });
    await expect(select('SELECT id, title, year, bpm FROM tracks WHERE id = ?', ['t1'])).resolves.toEqual([
      { id: 't1', title, year: 2019, bpm: null },
    ]);
    await expect(execute('UPDATE tracks SET bpm = ? WHERE id IN (?, ?)', ['120', 't1', 'none'])).resolves.toMatchObject({
      rowsAffected: 1,
    });
  });

  it('answers requests sent together independently', async () => {
    const inserts = Array.from({ length: 20 }, (_, i) =>
      execute('INSERT INTO platforms (id, name) VALUES (?, ?)', [`p${i}`, `Platform ${i}`]),
    );
    const reads = Array.from({ length: 8 }, () => select<{ n: number }>('SELECT count(*) AS n FROM platforms'));
    await Promise.all([...inserts, ...reads]);
    await expect(select('SELECT count(*) AS n FROM platforms')).resolves.toEqual([{ n: 20 }]);
  });

  it('serves the side window on the same catalogue', async () => {
    const side = host.connect('side');
    const answers = new Map<number, (message: unknown) => void>();
    side.onMessage((message) => {
      if ('id' in message) answers.get(message.id)?.(message);
    });
    const ask = (id: number, cmd: string, args: unknown) =>
      new Promise<unknown>((resolve) => {
        answers.set(id, resolve);
        side.send({ id, cmd, args, window: 'side' });
      });
    await expect(ask(1, 'plugin:sql|load', { db: DB })).resolves.toEqual({ id: 1, ok: DB });
    await expect(
      ask(2, 'plugin:sql|execute', { db: DB, query: 'UPDATE tracks SET notes = ? WHERE id = ?', values: ['from the side', 't1'] }),
    ).resolves.toMatchObject({ id: 2, ok: { rowsAffected: 1 } });
    await expect(select('SELECT notes FROM tracks WHERE id = ?', ['t1'])).resolves.toEqual([{ notes: 'from the side' }]);
    await expect(ask(3, 'plugin:sql|close', { db: DB })).resolves.toEqual({
      id: 3,
      err: 'Command plugin:sql|close not allowed by ACL',
    });
  });

  it("rejects with SQLite's own text", async () => {
    await expect(select('SELECT * FROM nope')).rejects.toBe('no such table: nope');
    await expect(execute('INSERT INTO tracks (id, title) VALUES (?, ?)', ['t1', 'again'])).rejects.toBe(
      'UNIQUE constraint failed: tracks.id',
    );
  });

  it('refuses close to the windows', async () => {
    await expect(callCommand('plugin:sql|close', { db: DB })).rejects.toBe(
      'Command plugin:sql|close not allowed by ACL',
    );
    await expect(select('SELECT count(*) AS n FROM tracks')).resolves.toEqual([{ n: 1 }]);
  });
});

// The desktop shell's start: the launch backup runs while the window's page
// loads, yet the page reads the catalogue only after it; the audio libraries
// wait for the first file to decode.
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { AUTOMATION_ARGUMENTS, BOOTED, startDriver, until, type Driver } from './support/desktop';
import { call } from './support/pageBridge';
import type { Session } from './support/webdriver';

const DB = 'sqlite:pemdro-tracks.db';
let driver: Driver;
let running: Session | undefined;

async function launch(): Promise<Session> {
  const main = await driver.session(AUTOMATION_ARGUMENTS);
  await main.setScriptTimeout(30000);
  await until('the interface to boot', () => main.execute<boolean>(BOOTED), 30000);
  return main;
}

function ok(answer: { ok: unknown } | { err: string }): unknown {
  if ('err' in answer) throw new Error(answer.err);
  return answer.ok;
}

beforeAll(async () => {
  driver = await startDriver();
}, 60000);

afterAll(async () => {
  // The web processes outlive the program for a moment and write into the home.
  const started = driver?.programProcesses() ?? [];
  await running?.delete().catch(() => {});
  await driver?.stop(started);
});

describe('the start', () => {
  // The catalogue here is mostly free pages, which the page's first catalogue
  // open compacts: a backup taken after that read would be as small as the
  // compacted file.
  it('takes the launch backup before the page reads the catalogue, though the page loads meanwhile', async () => {
    const catalogue = join(driver.home.configDir, 'pemdro-tracks.db');
    const first = await launch();
    ok(await call(first, 'plugin:sql|load', { db: DB }));
    // About 24 MB written and deleted again: pages that stay in the file, free.
    ok(await call(first, 'plugin:sql|execute', {
      db: DB,
      query: "INSERT INTO tracks (id, title, notes) VALUES ('big', 'Big', hex(zeroblob(12000000)))",
      values: [],
    }));
    ok(await call(first, 'plugin:sql|execute', { db: DB, query: "DELETE FROM tracks WHERE id = 'big'", values: [] }));
    const pid = driver.programPid();
    await first.delete();
    await until('the first program to end', () => driver.programPid() !== pid, 15000);
    const before = statSync(catalogue).size;
    expect(before).toBeGreaterThan(20e6);

    const second = (running = await launch());
    // Compacted in the journal first: the file itself shrinks at a later checkpoint.
    const pages = async () => {
      const rows = ok(await call(second, 'plugin:sql|select', { db: DB, query: 'PRAGMA page_count', values: [] }));
      return (rows as { page_count: number }[])[0].page_count;
    };
    await until('the page to compact the catalogue', async () => (await pages()) * 4096 < before / 4, 30000);
    const backups = ok(await call(second, 'list_backups')) as { size: number }[];
    expect(backups).toHaveLength(1);
    expect(backups[0].size).toBeGreaterThanOrEqual(before);
  }, 150000);

  it('leaves the audio libraries unloaded until a file is decoded', () => {
    const maps = readFileSync(`/proc/${driver.programPid()}/maps`, 'utf8');
    expect(maps).toContain('libwebkit2gtk');
    expect(maps).not.toContain('libavformat');
  });
});

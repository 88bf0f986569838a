// Import runs that end otherwise than well, against the real host: the same
// file again, a write refused part way, a catalogue that refuses its undo
// too, Stop, the host killed mid-import; and releases made from the sheet.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import type { App } from './support/app';
import { caseHosts } from './support/hostSuite';
import { select, sql } from './support/catalogSql';
import { importSuite, openImport, rowsImported, seedForImport, writeSheet } from './support/importing';
import { askInPage } from './support/pageSocket';

const { mainWindow, picked } = importSuite('quillmar-import-runs-');

const titles = async (page: Page) => (await select<{ title: string }>(page, 'SELECT title FROM tracks ORDER BY title')).map((row) => row.title);

/** A sheet of numbered tracks, Track 1 to Track n, each with a BPM. */
const numbered = (n: number) => [['Title', 'BPM'], ...Array.from({ length: n }, (_, at) => [`Track ${at + 1}`, String(80 + (at % 60))])];

async function importAndWait(page: Page): Promise<void> {
  await page.locator('.ic-import').click();
  await page.locator('.ic-window').waitFor({ state: 'detached', timeout: 60_000 });
}

/** Presses Stop once the footer says at least `rows` rows are in. */
async function stopAfter(page: Page, rows: number): Promise<number> {
  await page.locator('.ic-import').click();
  await expect.poll(() => rowsImported(page), { timeout: 30_000, interval: 20 }).toBeGreaterThanOrEqual(rows);
  const seen = await rowsImported(page);
  await page.locator('.ic-foot-progress button', { hasText: 'Stop' }).click();
  return seen;
}

describe('import runs', () => {
  it('finds the same file again: skipping offers nothing new, filling in mends an emptied field without a duplicate', async () => {
    const page = await mainWindow();
    await seedForImport(page);
    writeSheet(picked, [
      ['Title', 'BPM'],
      ['Dawn', '90'],
      ['Dusk', '100'],
    ]);
    await openImport(page);
    await importAndWait(page);
    expect(await titles(page)).toEqual(['Dawn', 'Dusk', 'Rain']);

    await openImport(page);
    expect(await page.locator('.ic-status .ic-blocker').textContent()).toBe('Every track here is already in your catalog. To update them, choose Fill in the blanks.');
    expect(await page.locator('.ic-import').isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    await page.locator('.ic-window').waitFor({ state: 'detached' });

    await sql(page, "UPDATE tracks SET bpm = NULL WHERE title = 'Dawn'");
    await openImport(page);
    await page.locator('.ic-already .ic-link').click();
    await page.locator('.ic-chip', { hasText: 'Fill in the blanks' }).click();
    expect(await page.locator('.ic-import').textContent()).toBe('Import 0 + update 2');
    await importAndWait(page);
    expect(await select(page, 'SELECT title, bpm FROM tracks ORDER BY title')).toEqual([
      { title: 'Dawn', bpm: '90' },
      { title: 'Dusk', bpm: '100' },
      { title: 'Rain', bpm: null },
    ]);
  });

  it('makes releases from the sheet and links its tracks; the undo takes them out', async () => {
    const page = await mainWindow();
    await seedForImport(page);
    writeSheet(picked, [
      ['Title', 'Release', 'UPC'],
      ['Dawn', 'Morning EP', '123456789012'],
      ['Dusk', 'Morning EP', '123456789012'],
      ['Noon', 'Single', ''],
    ]);
    await openImport(page);
    expect(await page.locator('.ic-bar-line', { hasText: 'releases are made from' }).textContent()).toContain('2 releases are made from');
    await importAndWait(page);
    expect(await select(page, 'SELECT r.title, r.upc, t.title AS track FROM release_tracks l JOIN releases r ON r.id = l.release_id JOIN tracks t ON t.id = l.track_id ORDER BY t.title')).toEqual([
      { title: 'Morning EP', upc: '123456789012', track: 'Dawn' },
      { title: 'Morning EP', upc: '123456789012', track: 'Dusk' },
      { title: 'Single', upc: null, track: 'Noon' },
    ]);
    await page.locator('.undo-card-button').click();
    await expect.poll(() => titles(page)).toEqual(['Rain']);
    expect(await select(page, 'SELECT COUNT(*) AS n FROM releases')).toEqual([{ n: 0 }]);
  });

  it('keeps what it wrote when a write is refused at row 300, says so, and one undo takes it out', async () => {
    const page = await mainWindow();
    await seedForImport(page);
    await sql(page, "CREATE TRIGGER refuse_300 BEFORE INSERT ON tracks WHEN NEW.title = 'Track 300' BEGIN SELECT RAISE(ABORT, 'refused by the suite'); END");
    try {
      writeSheet(picked, numbered(600));
      await openImport(page);
      await importAndWait(page);
      const message = page.locator('.undo-card-message');
      await message.waitFor();
      expect(await message.textContent()).toBe('250 imported — then it hit an error and stopped');
      expect((await titles(page)).length).toBe(251);
      await page.locator('.undo-card-button').click();
      await expect.poll(() => titles(page)).toEqual(['Rain']);
    } finally {
      await sql(page, 'DROP TRIGGER refuse_300');
    }
  });

  it('says why when the first write is refused, and pushes no step', async () => {
    const page = await mainWindow();
    await seedForImport(page);
    await sql(page, "CREATE TRIGGER refuse_all BEFORE INSERT ON tracks BEGIN SELECT RAISE(ABORT, 'refused by the suite'); END");
    try {
      writeSheet(picked, numbered(20));
      await openImport(page);
      await importAndWait(page);
      await page.locator('.pq-flash', { hasText: 'Import failed: refused by the suite' }).waitFor();
      expect(await page.locator('.undo-card').count()).toBe(0);
      expect(await titles(page)).toEqual(['Rain']);
    } finally {
      await sql(page, 'DROP TRIGGER refuse_all');
    }
  });

  it('keeps what it wrote when stopped, says “(stopped)”, and one undo takes it out', async () => {
    const page = await mainWindow();
    await seedForImport(page);
    writeSheet(picked, numbered(8000));
    await openImport(page);
    await stopAfter(page, 300);
    await page.locator('.ic-window').waitFor({ state: 'detached', timeout: 60_000 });
    const message = await page.locator('.undo-card-message').textContent();
    expect(message).toMatch(/^[\d,]+ imported \(stopped\)$/);
    const kept = (await titles(page)).length - 1;
    expect(kept).toBeGreaterThanOrEqual(300);
    expect(kept).toBeLessThan(8000);
    expect(message).toBe(`${kept.toLocaleString('en-US')} imported (stopped)`);
    await page.locator('.undo-card-button').click();
    await expect.poll(() => titles(page)).toEqual(['Rain']);
  });
});

describe('a host killed mid-import', () => {
  const hosts = caseHosts();

  /** The main window of a host of the case's own, its catalogue loaded; it goes with its host. */
  async function windowOf(host: App): Promise<Page> {
    const page = await host.page('');
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    return page;
  }

  it('leaves the rows written before intact and the copy saved before the import listed', async () => {
    const home = mkdtempSync(join(tmpdir(), 'quillmar-killed-'));
    let app = await hosts.launch({ home, env: { QUILLMAR_TEST_DIALOG_PATH: picked }, usageDeclined: true });
    const page = await windowOf(app);
    await seedForImport(page);
    writeSheet(picked, numbered(8000));
    await openImport(page);
    await page.locator('.ic-import').click();
    await expect.poll(() => rowsImported(page), { timeout: 30_000, interval: 20 }).toBeGreaterThanOrEqual(300);
    app.process.kill('SIGKILL');
    await new Promise((resolve) => app.process.once('exit', resolve));
    await hosts.quit(app);

    app = await hosts.launch({ home, env: { QUILLMAR_TEST_DIALOG_PATH: picked }, usageDeclined: true });
    const again = await windowOf(app);
    expect(await select(again, 'PRAGMA integrity_check')).toEqual([{ integrity_check: 'ok' }]);
    const written = await titles(again);
    expect(written).toContain('Rain');
    expect(written.length).toBeGreaterThan(1);
    // The rows in are the sheet's first ones, each whole.
    const numbers = written.filter((title) => title !== 'Rain').map((title) => Number(title.slice('Track '.length))).sort((a, b) => a - b);
    expect(numbers).toEqual(Array.from({ length: numbers.length }, (_, at) => at + 1));
    const [backups] = await askInPage(again, [['list_backups', {}]]);
    expect(backups.err).toBeUndefined();
    expect((backups.ok as Array<{ name: string }>).some((entry) => entry.name.endsWith('-before-import.db'))).toBe(true);
    // Two hosts and two browsers start one after the other.
  }, 120_000);
});
